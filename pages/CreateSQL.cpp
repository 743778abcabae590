#include "pages/CreateSQL.h"

#include "workbench/FieldProperties.h"
#include "workbench/Main.h"
#include "workbench/frmMain.h"

#include <QStringList>

namespace pages {

namespace {

// A VBScript string literal.
QString quoted(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

} // namespace

QString CreateSQLManuelly(workbench::frmMain& frm) {
    const forms::ListBox& chosen = frm.eListOfFIeldsSelected;
    if (chosen.ListCount() == 0)
        return QString();
    workbench::ShowProgress(QStringLiteral("Converting the the mainkey"), false, false);

    QStringList fields;
    for (int i = 0; i < chosen.ListCount(); ++i)
        fields << chosen.List(i);

    QStringList lines;
    lines << QStringLiteral("<%");
    QString table = frm.eDatabases.Text();
    table.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    lines << QStringLiteral("' Record commands for the table ") + table;
    lines << QStringLiteral("Select Case cmd");
    lines << QStringLiteral("Case \"New\"");
    lines << QStringLiteral("    rs.AddNew");
    for (const QString& f : fields) {
        const int column = workbench::FieldColumnOf(f);
        using workbench::FieldSlot::DefaultValue;
        using workbench::FieldSlot::FillWithCurrentDate;
        if (workbench::FieldInfoCell(column, FillWithCurrentDate).toInt() == 1)
            lines << QStringLiteral("    rs(") + quoted(f) + QStringLiteral(") = Now()");
        else if (const QString def = workbench::FieldInfoCell(column, DefaultValue).toString();
                 !def.isEmpty())
            lines << QStringLiteral("    rs(") + quoted(f) + QStringLiteral(") = ") + quoted(def);
    }
    lines << QStringLiteral("Case \"Save\"");
    for (const QString& f : fields)
        lines << QStringLiteral("    rs(") + quoted(f) + QStringLiteral(") = Request.Form(") +
                     quoted(f) + QLatin1Char(')');
    lines << QStringLiteral("    rs.Update");
    lines << QStringLiteral("Case \"Del\"");
    lines << QStringLiteral("    rs.Delete");
    lines << QStringLiteral("Case \"First\"");
    lines << QStringLiteral("    rs.MoveFirst");
    lines << QStringLiteral("Case \"Prev\"");
    lines << QStringLiteral("    rs.MovePrevious");
    lines << QStringLiteral("Case \"Next\"");
    lines << QStringLiteral("    rs.MoveNext");
    lines << QStringLiteral("Case \"Last\"");
    lines << QStringLiteral("    rs.MoveLast");
    lines << QStringLiteral("End Select");
    lines << QStringLiteral("%>");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace pages
