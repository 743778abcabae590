#pragma once
// Where a generated application keeps values in the visitor's session: under
// its own address (a page's address less its own ending: form.asp,
// formprint.asp, list.asp, search.asp, sql.asp), a colon and the value's
// name, as "/orders:CurRec" for the pages of orders.asp at the site's root,
// where the test tier runs a page unless the test gives its SCRIPT_NAME.
// The login's mark is kept under the folder alone: "/:accessok_...".
// Field values (the record shown, what was typed) are kept apart from the
// page's own values, under "field:" and the field's name: "/orders:field:id".

#include "support/AspTier.h"

#include <QString>

#include <filesystem>

namespace appsession {

// The application's address for a page's address ("/shop/ordersform.asp"
// gives "/shop/orders").
inline QString address(const QString& scriptName) {
    for (const char* ending : {"formprint.asp", "form.asp", "list.asp", "search.asp", "sql.asp"})
        if (scriptName.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return scriptName.left(scriptName.size() - qsizetype(qstrlen(ending)));
    return scriptName;
}

// The address the server gives a run's page: its SCRIPT_NAME, else the
// page at the site's root.
inline QString scriptName(const asptier::RunInput& in) {
    for (const auto& [name, value] : in.serverVariables)
        if (name.compare(QLatin1String("SCRIPT_NAME"), Qt::CaseInsensitive) == 0)
            return value;
    return QLatin1Char('/') + QString::fromStdString(in.page.filename().string());
}

// The names of the values the pages keep for themselves.
inline bool pageOwnName(const QString& name) {
    static const QStringList own = {"CurRec",      "NumOfRecs", "Err",    "Description",
                                    "HelpContext", "HelpFile;", "Source", "Retry",
                                    "NewFrom",     "sqltoken",  "Done"};
    return own.contains(name);
}

// The name, after the application's address, of a value given by its plain
// name: one of the pages' own names as it is, any other name a field's;
// "field:x" names the field x, also where x is one of the pages' own names.
inline QString appName(const QString& name) {
    if (pageOwnName(name) || name.startsWith(QLatin1String("field:")))
        return name;
    return QStringLiteral("field:") + name;
}

// The session name of a value the application of the page at `scriptName`
// keeps; of a page at the site's root.
inline QString keptAt(const QString& scriptName, const QString& name) {
    return address(scriptName) + QLatin1Char(':') + name;
}
inline QString kept(const std::filesystem::path& page, const QString& name) {
    return keptAt(QLatin1Char('/') + QString::fromStdString(page.filename().string()), name);
}

// The session name of the login's mark for pages in the folder of
// `scriptName` ("/shop/x.asp" and "accessok_12" give "/shop/:accessok_12").
inline QString login(const QString& scriptName, const QString& accessSessionName) {
    return scriptName.left(scriptName.lastIndexOf(QLatin1Char('/')) + 1) + QLatin1Char(':') +
           accessSessionName;
}

// Session values given by their plain names (see appName), kept by the
// page's application; other names that hold a colon are taken as they are.
inline void inApplication(asptier::RunInput& in) {
    const QString script = scriptName(in);
    for (auto& item : in.session)
        if (!item.first.contains(QLatin1Char(':')) ||
            item.first.startsWith(QLatin1String("field:")))
            item.first = keptAt(script, appName(item.first));
}

// What the application of a page at the site's root keeps under the plain
// name `name` (see appName) after a run; `absent` when nothing.
inline QString value(const asptier::RunResult& r, const std::filesystem::path& page,
                     const QString& name, const QString& absent = QString()) {
    const auto it = r.session.find(kept(page, appName(name)));
    return it == r.session.end() ? absent : it->second;
}

} // namespace appsession
