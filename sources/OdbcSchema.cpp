#include "sources/OdbcSchema.h"

#include "forms/Controls.h"
#include "forms/Interaction.h"
#include "platform/Odbc.h"
#include "platform/Version.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

#include <optional>

namespace sources {

namespace odbc = platform::odbc;

OdbcNameList::OdbcNameList(forms::ListBox& list)
    : clear_([&list] { list.Clear(); }),
      add_([&list](const QString& name) { list.AddItem(name); }) {}

OdbcNameList::OdbcNameList(forms::ComboBox& list)
    : clear_([&list] { list.Clear(); }),
      add_([&list](const QString& name) { list.AddItem(name); }) {}

bool IsSystemTableType(const QString& tableType) {
    // Blanks only: a type padded with other white space is not the system type.
    return rt::Trim(tableType) == u"SYSTEM TABLE";
}

long OdbcErrorNumber(const std::exception& e) {
    if (const auto* err = dynamic_cast<const rt::Error*>(&e))
        return err->number();
    return 440;
}

QString OdbcErrorDescription(const std::exception& e) {
    if (const auto* err = dynamic_cast<const rt::Error*>(&e))
        return err->description();
    return QString::fromUtf8(e.what());
}

namespace {

// Opens a connection, reads the names and adds them. The names come from the
// layer whole, so a failed read adds none of its own; the wait cursor is gone
// before the failure text is handed back for the message.
template <class Read, class FailureText>
std::optional<QString> listNames(const QString& connectString, const OdbcNameList& list, Read read,
                                 FailureText failureText) {
    QStringList names;
    try {
        forms::WaitCursor wait;
        odbc::Connection con;
        con.openAdo(connectString);
        names = read(con);
    } catch (const std::exception& e) {
        return failureText(e);
    }
    for (const QString& name : names)
        list.AddItem(name);
    return std::nullopt;
}

} // namespace

void ListODBCCatalogs(const QString& ConnectString, OdbcNameList List) {
    List.Clear();
    QStringList names;
    std::optional<QString> failedOpen;
    {
        forms::WaitCursor wait;
        odbc::Connection con;
        try {
            con.openAdo(ConnectString);
            try {
                names = odbc::Catalogs(con);
            } catch (const std::exception&) {
                // Once the connection is open nothing is reported.
            }
        } catch (const std::exception& e) {
            failedOpen = OdbcErrorDescription(e) + QStringLiteral("\r\n");
        }
    }
    if (failedOpen) {
        forms::MsgBox(*failedOpen, forms::vbExclamation, platform::AppTitle);
        return;
    }
    for (const QString& name : names)
        List.AddItem(name);
}

void ListODBCTables(const QString& ConnectString, OdbcNameList List) {
    List.Clear();
    const auto failure = listNames(
        ConnectString, List,
        [](odbc::Connection& con) {
            QStringList names;
            for (const auto& row : odbc::CurrentCatalogTables(con))
                if (!IsSystemTableType(row.type))
                    names << row.name;
            return names;
        },
        [](const std::exception& e) {
            return QString::number(OdbcErrorNumber(e)) + QLatin1Char(' ') +
                   OdbcErrorDescription(e) + QStringLiteral(" List Tables in ODBC");
        });
    if (failure)
        forms::MsgBox(*failure, forms::vbOKOnly, platform::AppTitle);
}

void ListODBCPrimaryKeys(const QString& ConnectString, OdbcNameList List) {
    List.Clear();
    const auto failure = listNames(
        ConnectString, List,
        [](odbc::Connection& con) {
            QStringList names;
            // A driver without key names gives NULL: listed as an empty name,
            // still one entry per key column.
            for (const auto& key : odbc::AllPrimaryKeys(con))
                names << key.name.value_or(QString());
            return names;
        },
        [](const std::exception& e) { return OdbcErrorDescription(e); });
    if (failure)
        forms::MsgBox(*failure, forms::vbOKOnly, platform::AppTitle);
}

} // namespace sources
