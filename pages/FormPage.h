#pragma once
// The record form page (form.asp): one record of the table at a time, with
// the server commands that add, save, copy, delete and walk the records.
//
// The page starts with its server script, which runs the command of the
// request (the query key "cmd") and leaves the record to show in the session
// (CurRec, NumOfRecs under the application's own name, AppKey; the key and
// each field's value under FieldKey, apart from the page's own values, so
// that a column named CurRec or sqltoken is just a column; both carry the
// application's name, so that two applications on one site do not read
// each other's record). The same script,
// without the picture upload and five of its empty lines, is what the
// record-command code window shows, so both come from FormScriptLines.
//
// What the script guarantees, whatever the request holds: names reach SQL
// quoted for the dialect, values only through the helper library's checks
// (a value that fails stops the command and names its field), the project's
// record rights are enforced here and not only by hiding buttons, and the
// session's key, position and values always describe one record.

#include "generator/PageFile.h"
#include "project/Generation.h"

#include <QStringList>

namespace pages {

// Who the script is written for.
enum class ScriptUse {
    FormPage,   // the page itself
    CodeWindow, // the code window: no picture branch, five empty lines fewer
};

// The server script, "<%" to "%>", one entry per line.
QStringList FormScriptLines(const project::Generation& g, ScriptUse use);

// The type word the page's value checks use for a field's type word: the
// known words as they are, anything else as text.
QString CheckedTypeWord(const QString& typeWord);

// Writes B + "form.asp" and its publish row. Throws rt::Error naming the file
// when it cannot be written.
void CreateFormPage(project::Generation& g);

} // namespace pages
