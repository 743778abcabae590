#pragma once
// The names under which the generated pages send and read values of their
// own beside the fields' values, and the names a field's inputs derive from
// the field's name. A field whose name meets one of them in a request (the
// server reads request names without regard to case) would have its value
// joined with the page's own or read in its place, so the pre-generation
// check refuses such a field (RequestNameClash). The library's VBScript
// spells the same names; a test holds the two together.

#include "project/Generation.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace pages {

// The record form page's command; the list and search pages' form sends it too.
inline const QString CommandName = QStringLiteral("cmd");
// The token that every form which changes data posts.
inline const QString TokenName = QStringLiteral("RequestToken");
// The hidden input of a date box shown as a plain text field.
inline const QString DateTextName = QStringLiteral("datecmd");
// A list row's command; the prefixes of a row's values and of the values
// its boxes showed ("db_" and the field's name).
inline const QString RowCommandName = QStringLiteral("dbcmd");
inline const QString RowValuePrefix = QStringLiteral("db_");
inline const QString RowShownPrefix = QStringLiteral("dbwas_");
// The paging keys of the list and search pages, with the older forms the
// paging bar drops from the query it carries.
const QStringList& PagingNames();

// The parts of a date box: the field's name followed by each suffix.
const QStringList& DatePartSuffixes();
// The hidden input that goes with a group of check boxes.
QString BoxGroupName(const QString& field);
// The And/Or choice of a search field.
QString SearchOperatorName(const QString& field);

// Gives a field's type word by its name.
using TypeWordOf = std::function<QString(const QString& field)>;

// A field whose name the pages' requests can not keep apart from a name of
// their own, from another field's input or from another field's name, and
// why.
struct NameClash {
    QString field;
    QString text; // the message, naming the field and what it meets
    bool searchField = false;
    bool key = false;
};

// The first clash among the chosen fields, the key (as the form page sends
// them) and the selected search fields (as the list and search pages send
// them), two of them whose names differ only in case first; nothing when
// every name stays apart.
std::optional<NameClash> RequestNameClash(const project::Project& p, const TypeWordOf& typeWord);

} // namespace pages
