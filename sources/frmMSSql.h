#pragma once
// The SQL Server import dialog: sign in through an ODBC data source, choose
// a database and a table, read its fields and index columns, click one index
// column as the key, and hand fields and key over to the main window.

#include "forms/Controls.h"
#include "forms/Form.h"

#include <QString>

#include <memory>

namespace sources {

class frmMSSql : public forms::Form {
public:
    frmMSSql();
    ~frmMSSql() override;

    forms::Frame Frame1{this, QStringLiteral("Frame1"), QStringLiteral("Connection Values")};
    forms::Label Label1{&Frame1, QStringLiteral("Label1"), QStringLiteral("DSN")};
    forms::ComboBox ecboDSNList{&Frame1, QStringLiteral("ecboDSNList")};
    forms::Label Label2{&Frame1, QStringLiteral("Label2"), QStringLiteral("Login ID")};
    forms::TextBox eUID{&Frame1, QStringLiteral("eUID")};
    forms::Label Label3{&Frame1, QStringLiteral("Label3"), QStringLiteral("Password")};
    forms::TextBox ePWD{&Frame1, QStringLiteral("ePWD"), forms::TextBox::Password};
    forms::CommandButton eDoListDatabases{&Frame1, QStringLiteral("eDoListDatabases"),
                                          QStringLiteral("List database in MS-SQL server")};
    forms::ComboBox eListOfDatabase{&Frame1, QStringLiteral("eListOfDatabase")};
    forms::Label Label4{&Frame1, QStringLiteral("Label4"), QStringLiteral("Database")};
    forms::TextBox eSelectedDatabaseName{&Frame1, QStringLiteral("eSelectedDatabaseName")};
    forms::CommandButton eListTables{&Frame1, QStringLiteral("eListTables"),
                                     QStringLiteral("List Tables in MS-SQL server")};
    forms::ComboBox eListOfTables{&Frame1, QStringLiteral("eListOfTables")};
    forms::Label Label5{&Frame1, QStringLiteral("Label5"), QStringLiteral("Tables")};
    forms::TextBox eSelectedTable{&Frame1, QStringLiteral("eSelectedTable")};
    forms::Label Label6{&Frame1, QStringLiteral("Label6"), QStringLiteral("Fields")};
    forms::CommandButton eGetFields{&Frame1, QStringLiteral("eGetFields"),
                                    QStringLiteral("List Fields in MS-SQL server")};
    forms::Grid eFieldsFlexGrid{&Frame1, QStringLiteral("eFieldsFlexGrid")};
    forms::TextBox eNumOfFIelds{&Frame1, QStringLiteral("eNumOfFIelds")};
    forms::Label Label7{&Frame1, QStringLiteral("Label7"), QStringLiteral("Unique Key(s)")};
    forms::Grid eKeysFlexGrid{&Frame1, QStringLiteral("eKeysFlexGrid")};
    forms::TextBox eNumOfKeysUInique{&Frame1, QStringLiteral("eNumOfKeysUInique")};
    forms::TextBox eKeySelected{&Frame1, QStringLiteral("eKeySelected")};
    forms::Label Label8{&Frame1, QStringLiteral("Label8"), QStringLiteral("Connect Str.")};
    forms::TextBox eTxtConnectStr{&Frame1, QStringLiteral("eTxtConnectStr")};
    forms::CommandButton eOk{this, QStringLiteral("eOk"), QStringLiteral("&Ok")};
    forms::CommandButton cmdCancel{this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel")};
    forms::Image Image1{this, QStringLiteral("Image1")};

    // Both grids without rows.
    void EmptyGrids();

    // The schema commands (MsSqlSchema.cpp).
    void eDoListDatabases_Click();
    void eListTables_Click();
    void eGetFields_Click();

    void eListOfDatabase_Click();
    void eListOfTables_Click();
    // A mouse button pressed on the key grid; its arguments are not used.
    void eKeysFlexGrid_MouseDown();
    void eOk_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void layOut();
    void handOver();

    class KeyGridPress;
    std::unique_ptr<KeyGridPress> keyGridPress_;
};

} // namespace sources
