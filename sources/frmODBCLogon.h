#pragma once
// The ODBC import dialog: choose a data source, sign in, list catalogs and
// tables, read one table's fields, choose the one key field, and hand the
// fields, the key and the connection string over to the main window.

#include "forms/Controls.h"
#include "forms/Form.h"

#include <QString>

namespace workbench {
class frmMain;
}

namespace sources {

// How a field of an ADO type is imported: the type word (empty: the field is
// left out), the display size and the type's name shown in the field item.
struct OdbcFieldType {
    QString typeWord;
    QString displaySize;
    QString adoName;
};
// Wide text types that the table does not name are taken as their narrow
// twins, so that text columns of Unicode drivers are imported.
OdbcFieldType OdbcFieldTypeOf(int adoType, qint64 definedSize);

// A field item: name, display size, type word, defined size and type name,
// joined by ";". Empty when the type has no type word.
QString OdbcFieldItem(const QString& name, int adoType, qint64 definedSize);

// Name, display size and type word of a field item, blanks trimmed. The
// last four parts never hold ";", so a name that does is read back whole.
struct OdbcFieldItemParts {
    QString name;
    QString size;
    QString typeWord;
};
OdbcFieldItemParts SplitOdbcFieldItem(const QString& item);

// The date option that gives literals the database of an ODBC source reads
// back as the same date, by the name the driver gives the database.
forms::OptionButton& OdbcDateOption(workbench::frmMain& m, const QString& dbmsName);

class frmODBCLogon : public forms::Form {
public:
    frmODBCLogon();

    // Fills cboDSNList with "(None)" and the data sources, and chooses "(None)".
    void GetDSNsAndDrivers();

    // The connection string built last, password as typed; eTxtConnectStr
    // shows it with the password hidden.
    const QString& ConnectString() const { return connectString_; }
    // Whether the field lists hold exactly what the last read of the table
    // now named, over the string now kept, produced.
    bool FieldReadComplete() const;
    // The number of field items that read listed.
    int FieldReadCount() const { return readCount_; }

    forms::Frame Frame1{this, QStringLiteral("Frame1"), QStringLiteral("Connection Values")};
    forms::Label lblDSN{&Frame1, QStringLiteral("lblDSN"), QStringLiteral("DSN")};
    forms::ComboBox cboDSNList{&Frame1, QStringLiteral("cboDSNList"),
                               forms::ComboBox::DropdownList};
    forms::Label lblUID{&Frame1, QStringLiteral("lblUID"), QStringLiteral("UID")};
    forms::TextBox txtUID{&Frame1, QStringLiteral("txtUID")};
    forms::Label lblPWD{&Frame1, QStringLiteral("lblPWD"), QStringLiteral("Password")};
    forms::TextBox txtPWD{&Frame1, QStringLiteral("txtPWD"), forms::TextBox::Password};
    forms::CommandButton eListCatalogs{&Frame1, QStringLiteral("eListCatalogs"),
                                       QStringLiteral("List catalogs")};
    forms::ComboBox TxtListCatalogs{&Frame1, QStringLiteral("TxtListCatalogs"),
                                    forms::ComboBox::DropdownList};
    forms::Label lblCatalog{&Frame1, QStringLiteral("lblCatalog"), QStringLiteral("Catalog")};
    forms::TextBox TxtCatalog{&Frame1, QStringLiteral("TxtCatalog")};
    forms::CommandButton eListTables{&Frame1, QStringLiteral("eListTables"),
                                     QStringLiteral("List tables in ODBC connection")};
    forms::ComboBox TxtListTables{&Frame1, QStringLiteral("TxtListTables"),
                                  forms::ComboBox::DropdownList};
    forms::Label lblTable{&Frame1, QStringLiteral("lblTable"), QStringLiteral("Table")};
    forms::TextBox txtDatabase{&Frame1, QStringLiteral("txtDatabase")};
    forms::Label lblConnectStr{&Frame1, QStringLiteral("lblConnectStr"),
                               QStringLiteral("Connect Str.")};
    forms::TextBox eTxtConnectStr{&Frame1, QStringLiteral("eTxtConnectStr")};
    forms::CommandButton eGetFields{&Frame1, QStringLiteral("eGetFields"),
                                    QStringLiteral("Get Fields")};
    forms::Label lblFieldsInDatabase{&Frame1, QStringLiteral("lblFieldsInDatabase"),
                                     QStringLiteral("Fields in database")};
    forms::ListBox eListOfFIeldsinTable{&Frame1, QStringLiteral("eListOfFIeldsinTable")};
    forms::CommandButton eAddField{&Frame1, QStringLiteral("eAddField"), QStringLiteral(">")};
    forms::CommandButton eDelFIeld{&Frame1, QStringLiteral("eDelFIeld"), QStringLiteral("<")};
    forms::Label lblSelectedKey{&Frame1, QStringLiteral("lblSelectedKey"),
                                QStringLiteral("Selected unique key")};
    forms::ListBox eListOfKeys{&Frame1, QStringLiteral("eListOfKeys")};
    forms::CommandButton eOk{&Frame1, QStringLiteral("eOk"), QStringLiteral("&Ok")};
    forms::CommandButton cmdCancel{this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel")};

    void cboDSNList_Click();
    void eListCatalogs_Click();
    void TxtListCatalogs_Click();
    void eListTables_Click();
    void TxtListTables_Click();
    void eGetFields_Click();
    void eListOfFIeldsinTable_Click();
    void eAddField_Click();
    void eDelFIeld_Click();
    void eOk_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void layOut();
    void setToolTips();
    // "DSN=...;" when a data source is chosen, then "UID=...;PWD=...;".
    QString signInPart() const;
    // Keeps the string and shows it with its password hidden.
    void keepConnectString(const QString& text);
    void emptyConnectString();
    void emptyFieldLists();
    void handOver();

    QString connectString_;
    // What the last complete field read was made from.
    bool readComplete_ = false;
    QString readConnectString_;
    QString readTable_;
    int readCount_ = 0;
    // What the driver of the last field read says of its database.
    QString readQuote_;
    QString readDbms_;
};

} // namespace sources
