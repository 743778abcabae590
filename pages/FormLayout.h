#pragma once
// The visible part of the record form page, written after its server script:
// head and frame, the form with one row per chosen field, the picture cell,
// the button bars, the upload box, the footer, the browser check script and
// the error block.
//
// Every field gets exactly one input (two inputs of one name would send
// joined values); the key field is read-only while a record is shown, where
// the hidden key input carries it. Session values are HTML-encoded where the
// page shows them, a key in an address is URL-encoded, project texts go
// into VBScript literals quoted and into script strings escaped. The checks
// of the browser script are repeated by the server (FormCheckFunction), with
// the same message texts, for requests that never ran the script.

#include "generator/PageFile.h"
#include "project/Generation.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pages {

// The one input a field gets.
enum class Widget {
    TextArea,
    TextBox,
    KeyedDropDown,
    DropDown, // drop-down or list
    CheckBoxes,
    RadioButtons,
    YesNo,
    Currency,
    DateTime,
};
// The widget of the i-th chosen field (1 based).
Widget ChooseWidget(const project::Generation& g, int i);
// The widget of the field `field` of type word `typeWord`.
Widget ChooseWidget(const project::Project& p, const QString& field, const QString& typeWord);

// A field's label: the author's, or the field's own name when the field has
// no property entry.
QString FieldLabel(const project::Project& p, const QString& field);
// The label as HTML text: the author's stands as written (it may hold
// markup); a name standing in for it is encoded.
QString FieldLabelHtml(const project::Project& p, const QString& field);

// The picture cell's columns and rows and the title row's span.
struct PictureLayout {
    QString cols;
    QString rows;
    int span = 2;
};
PictureLayout PictureLayoutOf(const project::Generation& g);

// The visible width of a text input for a display length: at most
// MaxInputWidth characters, since a long text column (65536) would draw the
// input wider than any window and push the buttons off screen. A decimal
// size "precision,scale" gives a whole number (8,2: 10); other text that is
// no whole number is left as it is.
constexpr int MaxInputWidth = 60;
QString InputWidth(const QString& length);
// The most characters the input of a column takes (its maxlength): the
// column's size when it is a text column whose size is a limit. Sizes that
// stand for "no limit" (0, 2^30 - 1, 2^31 - 1) give none.
std::optional<int> InputLimit(const QString& typeWord, const QString& columnSize);

// The content row and cell of the page frame for an alignment pair.
QString ContentCell(const QString& horizontal, const QString& vertical);

// The page expression of the session value that keeps a field's value (the
// record shown, what was typed): Session(FieldKey("name")), the library's
// name space for field values, apart from the page's own values.
QString FieldSessionValue(const QString& field);

// VBScript lines of the function FormCheckText(): the messages of the checks
// that the request's values fail, one line each, "" when all pass.
QStringList FormCheckFunction(const project::Generation& g);

// Writes the page from the head block to "</html>" into the open page file.
void WriteFormLayout(generator::PageFile& out, project::Generation& g);

} // namespace pages
