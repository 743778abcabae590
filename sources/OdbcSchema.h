#pragma once
// Names from a data source's schema: its catalogs, the tables of the catalog
// a connection works in, and the primary keys of those tables. Each call opens
// its own connection with the string it is given, empties the list, fills it
// and closes the connection again; failures are reported in a message box.

#include <QString>

#include <exception>
#include <functional>

namespace forms {
class ComboBox;
class ListBox;
} // namespace forms

namespace sources {

// The list the names go into: a list box or a combo box, used through its
// Clear and AddItem only.
class OdbcNameList {
public:
    OdbcNameList(forms::ListBox& list);
    OdbcNameList(forms::ComboBox& list);

    void Clear() const { clear_(); }
    void AddItem(const QString& name) const { add_(name); }

private:
    std::function<void()> clear_;
    std::function<void(const QString&)> add_;
};

// The catalogs. A connection that cannot be opened is reported with its
// description under the application title; a failure after that ends the
// listing silently.
void ListODBCCatalogs(const QString& ConnectString, OdbcNameList List);
// The tables of the connection's catalog, system tables left out. Any
// failure is reported with its number and description.
void ListODBCTables(const QString& ConnectString, OdbcNameList List);
// The key name of every key column of every table of the connection's
// catalog. Any failure is reported with its description alone.
void ListODBCPrimaryKeys(const QString& ConnectString, OdbcNameList List);

// Rows of this table type are not listed: "SYSTEM TABLE" with blanks around
// it or not, in exactly that case.
bool IsSystemTableType(const QString& tableType);

// The error number and description an error box shows for a failure.
long OdbcErrorNumber(const std::exception& e);
QString OdbcErrorDescription(const std::exception& e);

} // namespace sources
