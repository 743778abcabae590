/*
 * Checks three path helpers against tables of inputs and expected results: splitting a path into
 * folder and file parts, adding a trailing separator, and adding a default extension. Slash and
 * backslash both count as separators, even when mixed in one path.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

using namespace platform;

// The split falls after the last separator of either kind, so "a\\b.mdb" after a slash splits at
// the backslash. A path ending in a separator has an empty file part, and one with no separator
// has an empty folder part.
TEST(Paths, SplitAtTheLastSlashOrBackslash) {
    struct Case {
        QString path, folder, file;
    } cases[] = {
        {"", "", ""},
        {"list.asp", "", "list.asp"},
        {"C:\\", "C:\\", ""},
        {"D:\\web\\app\\list.asp", "D:\\web\\app\\", "list.asp"},
        {"/home/u/web/list.asp", "/home/u/web/", "list.asp"},
        {"/home/u\\mixed/a\\b.mdb", "/home/u\\mixed/a\\", "b.mdb"},
        {"/home/u\\mixed\\a/b.mdb", "/home/u\\mixed\\a/", "b.mdb"},
        {"/", "/", ""},
        {"folder/", "folder/", ""},
        {"\\\\server\\share\\f.asp", "\\\\server\\share\\", "f.asp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderPart(c.path), c.folder) << c.path.toStdString();
        EXPECT_EQ(FilePart(c.path), c.file) << c.path.toStdString();
        // Joining the two parts must rebuild the input exactly, so neither part may drop or add a
        // separator.
        EXPECT_EQ(FolderPart(c.path) + FilePart(c.path), c.path);
    }
}

// A forward slash is appended even to "C:\\web". Text already ending in either separator, and the
// empty string, are left unchanged.
TEST(Paths, WithTrailingSeparator) {
    struct Case {
        QString folder, expected;
    } cases[] = {
        {"", ""},         {"/home/u", "/home/u/"}, {"/home/u/", "/home/u/"},
        {"C:\\", "C:\\"}, {"C:\\web", "C:\\web/"}, {"rel", "rel/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithTrailingSeparator(c.folder), c.expected) << c.folder.toStdString();
}

// The extension is added only when the file part has no dot. A dot in a folder name such as "u.d"
// does not count.
TEST(Paths, WithDefaultExtensionLooksAtTheFilePartOnly) {
    struct Case {
        QString path, expected;
    } cases[] = {
        {"/home/u/blue", "/home/u/blue.vnt"},
        {"/home/u/blue.vnt", "/home/u/blue.vnt"},
        {"/home/u/blue.txt", "/home/u/blue.txt"},
        {"/home/u.d/blue", "/home/u.d/blue.vnt"},
        {"C:\\my.templates\\blue", "C:\\my.templates\\blue.vnt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithDefaultExtension(c.path, "vnt"), c.expected) << c.path.toStdString();
}
