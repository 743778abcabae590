#pragma once
// What one press of "Create ASP file" gives, checked as one application:
// the files against the publish list, every page in the engine and in node,
// the names the pages point at, the guard, the password, and the pages a
// visitor sees in a real browser.

#include "project/Generation.h"
#include "support/AspTier.h"

#include <gtest/gtest.h>

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace e2e {

// The regular files under a folder, as paths.
std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& dir);

// The file names that the pages name in links, button targets, form
// actions, includes, script addresses and redirects (the query left off),
// each with the page that names it: "list.asp <- orders.asp".
struct Reference {
    QString target;
    QString page;
};
std::vector<Reference> referencesOf(const std::filesystem::path& dir);

// What the browser shows of a page: its controls and the colours of its
// classes.
struct Control {
    QString tag;  // "input", "select", "textarea", "button"
    QString type; // input type, lower case
    QString name;
    QString value;
    QString form; // the name (else id) of the form it belongs to, "" for none
    QRectF box;   // where it is drawn, in the window's pixels, unscrolled
};
// An accessibility rule that axe-core found broken on a page.
struct Violation {
    QString id;      // axe-core's rule, "label", "image-alt", ...
    QString impact;  // "minor", "moderate", "serious", "critical"
    QString targets; // the elements, as selectors
};
struct Rendered {
    std::vector<Control> controls;
    std::vector<Violation> violations; // filled when render() was asked to run axe-core
    bool axeRan = false;               // axe-core loaded and finished on the page
    // class name -> {color, background-color} as the browser computes them
    std::map<QString, std::pair<QString, QString>> classes;
    // class name -> its computed border widths: top, right, bottom, left
    std::map<QString, QStringList> borders;
    QString text;       // the visible text of the body
    QStringList alerts; // messages the page's scripts showed
    QSizeF window;      // the inner size of the window it was drawn in
};

// The window size pages are drawn in: a common laptop screen.
constexpr int WindowWidth = 1280;
constexpr int WindowHeight = 800;

// Why headless Chromium cannot be used here, or nothing.
std::optional<QString> chromiumUnavailable();
// Loads the HTML in headless Chromium, in a window of WindowWidth x
// WindowHeight, from a file in `dir` (so the page's relative style sheet is
// found); nothing when the page did not render. With `accessibility`,
// axe-core runs on the loaded page.
std::optional<Rendered> render(const QString& html, const std::filesystem::path& dir,
                               const QString& name, bool accessibility = false);

// Why the page checkers (html-validate and axe-core, which scripts/setup
// installs into tests/checkers) cannot be used here, or nothing.
std::optional<QString> checkersUnavailable();
// Holds every page (name, HTML) against html-validate with
// tests/checkers/htmlvalidate.json: the structure a browser builds without
// error recovery, an alt on every picture, a name on every box; obsolete
// presentational markup is the design and passes.
// The failure lists each error as "page line N: rule: message".
::testing::AssertionResult validHtml(const std::vector<std::pair<QString, QString>>& pages);

// The colours the style sheet gives each class: ".name { color: #xxxxxx;
// background-color: #xxxxxx }" as "rgb(r, g, b)"; an absent one is empty.
std::map<QString, std::pair<QString, QString>> sheetColours(const QString& css);

} // namespace e2e
