/*
 * Writes or removes the SQL page of a Create, depending on whether the project is protected. For
 * an unprotected project, CreateSqlPage deletes any earlier sql.asp and adds a task row. For a
 * protected one it fills the sqlpage.asp template with the shared page texts and a table of field
 * rows, writes it through WriteTemplatePage, then publishes it. The shared texts must be set
 * first, as SetPageTexts does.
 */
#include "generator/SqlPage.h"

#include "generator/Encode.h"
#include "generator/LoginPage.h"
#include "generator/PageFile.h"
#include "generator/TemplatePage.h"
#include "generator/Templates.h"
#include "runtime/Error.h"

#include <filesystem>
#include <system_error>

namespace generator {

namespace {

// When the file is absent, remove returns false without setting ec, so only a real failure throws.
// The task row is added in both of the other cases.
void removeOldPage(project::Generation& g, const QString& path) {
    std::error_code ec;
    std::filesystem::remove(path.toStdString(), ec);
    if (ec)
        throw rt::Error(rt::Error::PathFileAccess,
                        QStringLiteral("The old SQL page %1 cannot be removed: %2")
                            .arg(path, QString::fromStdString(ec.message())));
    g.Task(NoSqlPageTask);
}

// Fields are numbered from 1 to fieldCount. Each row starts with a newline so the block can fill
// the FIELDROWS marker inside a template line. Only the name goes through HtmlEncode; type and
// size go in as they are.
QString fieldRows(const project::Generation& g) {
    QString rows;
    for (int i = 1; i <= g.fieldCount(); ++i)
        rows += QStringLiteral("\n<tr><td>") + HtmlEncode(g.fieldName(i)) +
                QStringLiteral("</td><td>") + g.fieldType(i) + QStringLiteral("</td><td>") +
                g.fieldSize(i) + QStringLiteral("</td></tr>");
    return rows;
}

} // namespace

void CreateSqlPage(project::Generation& g) {
    const QString path = project::PageFileName(g.p.eOutputfile, QStringLiteral("sql.asp"));
    if (!project::SqlPageWritten(g.p)) {
        removeOldPage(g, path);
        return;
    }
    PageFile out(path);
    WriteTemplatePage(out, g,
                      Fill(Template(QStringLiteral("sqlpage.asp")),
                           {{QStringLiteral("GUARD"), PageGuard(g)},
                            {QStringLiteral("HEADER"), g.HeaderStr},
                            {QStringLiteral("BORDER"), g.TABLEBORDER},
                            {QStringLiteral("PADDING"), g.CELLPADDING},
                            {QStringLiteral("SPACING"), g.CELLSPACING},
                            {QStringLiteral("TABLE"), HtmlEncode(g.p.eDatabases)},
                            {QStringLiteral("FRAME"), g.FrameStr},
                            {QStringLiteral("MENU"), g.DEFAULTDOC},
                            {QStringLiteral("CONNECT"), g.p.eFinalDSN},
                            {QStringLiteral("FIELDROWS"), fieldRows(g)},
                            {QStringLiteral("FOOTER"), g.FooterStr}}));
    out.Close();
    // Publish comes after Close, so the row names a complete file.
    g.Publish(path,
              QStringLiteral("This is the SQL page where you manuelly can excute SQL commands"));
}

} // namespace generator
