#pragma once
// The MySQL import dialog: sign in through an ODBC data source, choose a
// database and a table, list its columns and unique keys, and hand them over
// to the main window.

#include "forms/Controls.h"
#include "forms/Form.h"

#include <QHash>
#include <QString>

namespace sources {

class frmMySql : public forms::Form {
public:
    frmMySql();

    forms::Frame Frame1{this, QStringLiteral("Frame1"), QStringLiteral("Connection Values")};
    forms::Label Label1{&Frame1, QStringLiteral("Label1"), QStringLiteral("DSN")};
    forms::ComboBox ecboDSNList{&Frame1, QStringLiteral("ecboDSNList")};
    forms::Label Label2{&Frame1, QStringLiteral("Label2"), QStringLiteral("Login ID")};
    forms::TextBox eUID{&Frame1, QStringLiteral("eUID")};
    forms::Label Label3{&Frame1, QStringLiteral("Label3"), QStringLiteral("Password")};
    forms::TextBox ePWD{&Frame1, QStringLiteral("ePWD"), forms::TextBox::Password};
    forms::Label Label4{&Frame1, QStringLiteral("Label4"), QStringLiteral("Database")};
    forms::TextBox eDatabaseName{&Frame1, QStringLiteral("eDatabaseName")};
    forms::CommandButton eDoListDatabases{&Frame1, QStringLiteral("eDoListDatabases"),
                                          QStringLiteral("List database in ODBC connection")};
    forms::Label Label5{&Frame1, QStringLiteral("Label5"), QStringLiteral("Database")};
    forms::ComboBox eListOfDatabase{&Frame1, QStringLiteral("eListOfDatabase")};
    forms::TextBox eSelectedDatabaseName{&Frame1, QStringLiteral("eSelectedDatabaseName")};
    forms::CommandButton eListTables{&Frame1, QStringLiteral("eListTables"),
                                     QStringLiteral("List Tables in ODBC connection")};
    forms::Label Label6{&Frame1, QStringLiteral("Label6"), QStringLiteral("Tables")};
    forms::ComboBox eListOfTables{&Frame1, QStringLiteral("eListOfTables")};
    forms::TextBox eSelectedTable{&Frame1, QStringLiteral("eSelectedTable")};
    forms::CommandButton eGetFields{&Frame1, QStringLiteral("eGetFields"),
                                    QStringLiteral("List Fields in ODBC connection")};
    forms::Label Label7{&Frame1, QStringLiteral("Label7"), QStringLiteral("Fields")};
    forms::Grid eFieldsFlexGrid{&Frame1, QStringLiteral("eFieldsFlexGrid")};
    forms::TextBox eNumOfFIelds{&Frame1, QStringLiteral("eNumOfFIelds")};
    forms::Label Label8{&Frame1, QStringLiteral("Label8"), QStringLiteral("Unique Key(s)")};
    forms::Grid eKeysFlexGrid{&Frame1, QStringLiteral("eKeysFlexGrid")};
    forms::TextBox eNumOfKeys{&Frame1, QStringLiteral("eNumOfKeys")};
    forms::TextBox eNumOfKeysUInique{&Frame1, QStringLiteral("eNumOfKeysUInique")};
    forms::Label Label9{&Frame1, QStringLiteral("Label9"), QStringLiteral("Connect Str.")};
    forms::TextBox eTxtConnectStr{&Frame1, QStringLiteral("eTxtConnectStr")};
    forms::CommandButton eOk{this, QStringLiteral("eOk"), QStringLiteral("&Ok")};
    forms::CommandButton cmdCancel{this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel")};

    // The column types of the key columns that the last field and key
    // listing took out of the field grid, by column name.
    QHash<QString, QString> KeyColumnTypes;

    // A grid emptied together with what counts its rows, so that a count
    // never promises rows the grid no longer has.
    void EmptyFieldGrid();
    void EmptyKeyGrid();

    void eDoListDatabases_Click();
    void eListOfDatabase_Click();
    void eListOfDatabase_Change();
    void eListTables_Click();
    void eListOfTables_Click();
    void eListOfTables_Change();
    void eGetFields_Click();
    void eOk_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void DatabaseChosen();
    void TableChosen();
    void layOut();
};

} // namespace sources
