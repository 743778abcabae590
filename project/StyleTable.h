#pragma once
// The style table: one row of style properties per CSS class of the
// generated pages, the class tree that names the rows, the colour texts and
// the default template file.

#include "runtime/Value.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <filesystem>

namespace project {

// Indexed (row, slot): rows 1 to StyleClassCount follow the class tree,
// slots 1 to 23 below; row 0, the last row and slot 0 stay Empty.
extern rt::Table CSSStyle;

enum ClassStyle : int {
    ClassKey = 1,
    FontName = 2,
    FontStyle = 3,
    FontSize = 4,
    FontColor = 5,
    BackgroundColor = 6,
    BorderMode = 7,
    BorderLineStyle = 8,
    BoxBorderWidth = 9,
    TopBorderOn = 10,
    TopBorderWidth = 11,
    TopBorderColor = 12,
    RightBorderOn = 13,
    RightBorderWidth = 14,
    RightBorderColor = 15,
    LeftBorderOn = 16,
    LeftBorderWidth = 17,
    LeftBorderColor = 18,
    BottomBorderOn = 19,
    BottomBorderWidth = 20,
    BottomBorderColor = 21,
    BackgroundPicture = 22,
    BoxBorderColor = 23,
};
constexpr int StyleSlotCount = 24; // slots 0 to 23

struct StyleClassNode {
    const char* key;     // CSS class name, "_", element kind
    const char* caption; // text of the tree node
};
constexpr int StyleClassCount = 39;
// The class tree in the order its nodes are added; row i is entry i - 1.
const std::array<StyleClassNode, StyleClassCount>& StyleClassTree();
// The CSS class name of a key (the text before the first "_") and its
// element kind (the text after it).
QString StyleClassName(const QString& key);
QString StyleClassKind(const QString& key);

// The style table of defaults: one row for every class of the class tree,
// in its order.
void ResetStyleTable();

// Colours are the toolkit's RGB longs, red in the low byte; colour texts are
// "#RRGGBB". A value outside 0 to 0xFFFFFF gives "#000000"; a text that is
// not "#" and six hexadecimal digits gives 0.
QString ColorToHtml(long Color);
long HtmlToColor(const QString& Html);

// Throws rt::Error 321 unless the table can stand in for the style table:
// two dimensions with at least StyleClassCount + 1 rows and StyleSlotCount
// slots. Every reader of a stored style table checks it before replacing
// CSSStyle.
void CheckStyleTable(const rt::Table& table);

// Puts a style table read from a template or profile file in place of
// CSSStyle: CheckStyleTable first, then every background picture that names
// no picture file (IsPictureFile) is cleared, since the Create command copies
// it onto the web server. Gives the cleared ones, "class: path" each.
QStringList AdoptStyleTable(rt::Table table);

// defaultemplate.dat in the program folder: the style table's array body.
std::filesystem::path DefaultTemplateFile();
// Replaces CSSStyle with the file's table; false (and nothing changed) when
// the file does not exist. A damaged file or a table of another shape throws
// rt::Error and leaves CSSStyle as it was.
bool ReadDefaultTemplate();
void WriteDefaultTemplate();

// The style table's texts that its files cannot keep as typed, one line
// each: the class, the property and the text.
QStringList StyleTextsNotKept();

} // namespace project
