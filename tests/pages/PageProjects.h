#pragma once
// Two small projects for the record page writers' tests: an Access table
// with a text key typed by the visitor and a picture field, and a MySQL
// table with a numeric key and two rights taken away.

#include "project/FieldProperties.h"
#include "project/Generation.h"
#include "runtime/TextFile.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QProcess>

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <utility>

namespace pagetests {

namespace Slot = project::FieldSlot;

struct FieldRow {
    const char* name;
    const char* size;
    const char* type;
};

inline void setFields(project::Generation& g, std::initializer_list<FieldRow> rows) {
    g.FieldsArray = rt::Table(static_cast<int>(rows.size()), 4);
    int i = 0;
    for (const FieldRow& r : rows) {
        ++i;
        g.FieldsArray(i, 1) = QString::fromUtf8(r.name);
        g.FieldsArray(i, 2) = QString::fromUtf8(r.size);
        g.FieldsArray(i, 3) = QString::fromUtf8(r.type);
        g.p.eListOfFIeldsSelected << QString::fromUtf8(r.name);
    }
    g.SortArray = g.FieldsArray;
}

// One FieldInfo entry per call: the name and (slot, value) cells.
inline void addProperties(project::Generation& g, const char* name,
                          std::initializer_list<std::pair<int, rt::Value>> cells) {
    rt::Table& t = g.p.FieldInfo;
    const int c = ++g.p.FieldInfoCount;
    if (!t.dimensioned())
        t = rt::Table(c, Slot::Last);
    else
        t.redimPreserve(c, Slot::Last);
    t(c, Slot::FieldName) = QString::fromUtf8(name);
    for (const auto& [slot, value] : cells)
        t(c, slot) = value;
}

inline void common(project::Generation& g, const std::filesystem::path& out, const char* file) {
    g.p.eOutputfile = QString::fromStdString((out / file).string());
    g.AspFileName = QString::fromUtf8(file);
    g.Progversion = QStringLiteral("VORN Version 6.0.0");
}

// Access: table Customers, text key CustID typed by the visitor, picture
// field Photo, sorted by company; a default with quotes, a date filled with
// today, a field without properties.
inline project::Generation accessProject(const std::filesystem::path& out) {
    project::Generation g;
    common(g, out, "shop.asp");
    g.p.eConveretAccessdatabaseRadio = true;
    g.p.eDateFormatUS = true;
    g.p.eDSNisAString = true;
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"DSN=shop\"");
    g.p.eDatabases = QStringLiteral("Customers");
    g.p.eListOfIndex = QStringLiteral("CustID");
    g.MainKeyType = QStringLiteral("TEXT");
    g.p.eUniqueKeyManuel = true;
    g.p.eGraphichFieldName = QStringLiteral("Photo");
    g.p.eKeysort = QStringLiteral("Company Name");
    g.SqlSort = QStringLiteral(" ORDER BY [Company Name]");
    g.p.ePrintformheader = QStringLiteral("Customer card");
    setFields(g, {{"CustID", "10", "TEXT"},
                  {"Company Name", "50", "TEXT"},
                  {"Notes", "1", "MEMO"},
                  {"Since", "16", "DATETIME"},
                  {"Active", "5", "BOOLEAN"},
                  {"Credit", "8", "CURRENCY"},
                  {"Photo", "50", "TEXT"}});
    addProperties(g, "CustID", {{Slot::Label, "Customer"}});
    addProperties(g, "Company Name",
                  {{Slot::Label, "Company"}, {Slot::DefaultValue, "Say \"hi\"\r\nthere"}});
    addProperties(g, "Notes", {{Slot::Label, "Notes <i>free</i>"}});
    addProperties(g, "Since", {{Slot::Label, "Since"}, {Slot::FillWithCurrentDate, "1"}});
    addProperties(g, "Active",
                  {{Slot::Label, "Active"},
                   {Slot::YesNoFirstValue, "True"},
                   {Slot::YesNoSecondValue, "False"},
                   {Slot::DefaultValue, "True"}});
    addProperties(g, "Photo", {{Slot::Label, "Photo"}});
    return g;
}

// MySQL: table orders, numeric key id chosen as a field and left to the
// database; yes/no values "-1"/"0"; no copy and no delete right; a header.
inline project::Generation mysqlProject(const std::filesystem::path& out) {
    project::Generation g;
    common(g, out, "orders.asp");
    g.p.eConveretAccessdatabaseRadio = false;
    g.p.eConvertMYsqlRadio = true;
    g.p.eDATEmySQLserver = true;
    g.p.eDSNisMYSql = true;
    g.p.eFinalDSN = QStringLiteral("conntemp.open \"driver={MySQL ODBC 3.51 "
                                   "Driver};server=localhost;database=shop\"");
    g.p.eDatabases = QStringLiteral("orders");
    g.p.eListOfIndex = QStringLiteral("id");
    g.MainKeyType = QStringLiteral("NUMBER");
    g.p.eKeysort = QStringLiteral("due");
    g.p.eSortAscending = false;
    g.SqlSort = QStringLiteral(" ORDER BY `due` DESC");
    g.p.eAllowCopyRecords = false;
    g.p.eAllowDeleterecs = false;
    g.HeaderStr = QStringLiteral("<Center><table><tr><td><b>Shop</b></td></tr></table></Center>");
    g.FrameStr = QStringLiteral("parent.main.location");
    setFields(g, {{"id", "6", "NUMBER"},
                  {"title", "40", "TEXT"},
                  {"qty", "6", "NUMBER"},
                  {"paid", "5", "BOOLEAN"},
                  {"due", "16", "DATETIME"}});
    addProperties(g, "id", {{Slot::Label, "Order"}});
    addProperties(g, "title", {{Slot::Label, "Title"}, {Slot::DefaultValue, "new order"}});
    addProperties(g, "qty", {{Slot::Label, "Quantity"}, {Slot::DefaultValue, "1"}});
    addProperties(
        g, "paid",
        {{Slot::Label, "Paid"}, {Slot::YesNoFirstValue, "-1"}, {Slot::YesNoSecondValue, "0"}});
    addProperties(g, "due", {{Slot::Label, "Due"}});
    return g;
}

// Gives a field another name everywhere a project holds it (the key too).
inline void renameField(project::Generation& g, const QString& from, const QString& to) {
    for (int i = 1; i <= g.FieldsArray.ubound1(); ++i)
        if (g.FieldsArray(i, 1).toString() == from)
            g.FieldsArray(i, 1) = to;
    g.SortArray = g.FieldsArray;
    for (QString& name : g.p.eListOfFIeldsSelected)
        if (name == from)
            name = to;
    for (int c = 1; c <= g.p.FieldInfoCount; ++c)
        if (g.p.FieldInfo(c, Slot::FieldName).toString() == from)
            g.p.FieldInfo(c, Slot::FieldName) = to;
    if (g.p.eListOfIndex == from)
        g.p.eListOfIndex = to;
}

// The address in the HTML that starts with `start`, up to the quote that
// ends its attribute or script string, "&amp;" read as "&".
inline QString addressIn(QString html, const QString& start) {
    html.replace(QLatin1String("&amp;"), QLatin1String("&"));
    const qsizetype at = html.indexOf(start);
    if (at < 0)
        return QString();
    qsizetype end = at;
    while (end < html.size() && html[end] != QLatin1Char('\'') && html[end] != QLatin1Char('"'))
        ++end;
    return html.mid(at, end - at);
}

// The statements of a run that write: all but its SELECTs.
inline QStringList writesOf(const asptier::RunResult& r) {
    QStringList writes;
    for (const QString& sql : r.sql)
        if (!sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            writes << sql;
    return writes;
}

// Text of an HTML attribute as the browser reads it.
inline QString htmlDecoded(QString s) {
    return s.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// The query of an address as the server reads it for a Windows-1252 page:
// "+" a blank, %xx one byte of the code page.
inline asptier::Items serverQuery(const QString& address) {
    auto decode = [](QString s) {
        s.replace(QLatin1Char('+'), QLatin1Char(' '));
        return rt::fromWindows1252(QByteArray::fromPercentEncoding(rt::toWindows1252(s)));
    };
    asptier::Items items;
    const QString query = address.section(QLatin1Char('?'), 1);
    for (const QString& part : query.split(QLatin1Char('&'), Qt::SkipEmptyParts))
        items.emplace_back(decode(part.section(QLatin1Char('='), 0, 0)),
                           decode(part.section(QLatin1Char('='), 1)));
    return items;
}

// Runs the page's browser Checkform in node against a fake form, whose
// elements the script `fieldJs` sets on `thisform.elements`; gives the alert
// texts and the result, or the error node reports.
inline QString runCheckform(const QString& page, const QString& fieldJs) {
    const qsizetype from = page.indexOf(QLatin1String("function Checkform"));
    const qsizetype to = page.indexOf(QLatin1String("// -->"), from);
    const QString harness =
        QStringLiteral("var alerts = [];\nfunction alert(s) { alerts.push(s); }\n") +
        page.mid(from, to - from) + QStringLiteral("\nvar thisform = { elements: {} };\n") +
        fieldJs +
        QStringLiteral("\nvar r = Checkform(thisform);\n"
                       "console.log(alerts.join('|') + ' => ' + String(r));\n");
    QProcess node;
    node.start(asptier::nodeProgram(), {QStringLiteral("-e"), harness});
    node.waitForFinished(30000);
    return QString::fromUtf8(node.readAllStandardOutput()).trimmed() +
           QString::fromUtf8(node.readAllStandardError()).trimmed();
}

} // namespace pagetests
