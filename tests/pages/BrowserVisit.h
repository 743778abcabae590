#pragma once
// A browser's visit to the generated pages: one session carried from page
// to page, pages served as IIS serves them, and forms sent back as a browser
// sends them. What a browser makes of a form follows the HTML standard: a
// one-line input drops the line breaks of its value, a text area drops one
// line break at its start, and every value goes back with its line breaks as
// CR LF. A page must take back what a visitor left as it was as what it
// showed.

#include "OwnForm.h"
#include "project/Generation.h"
#include "support/AppSession.h"
#include "support/AspTier.h"

#include <QRegularExpression>
#include <QString>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace pagetests {

// Text as a browser reads it from HTML: character references decoded.
inline QString browserReads(const QString& html) {
    static const QRegularExpression ref(
        QStringLiteral("&(#[0-9]+|#[xX][0-9A-Fa-f]+|amp|lt|gt|quot|nbsp);"));
    QString out;
    qsizetype from = 0;
    for (auto it = ref.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out += html.mid(from, m.capturedStart() - from);
        const QString what = m.captured(1);
        if (what.startsWith('#')) {
            const bool hex = what.size() > 1 && (what[1] == 'x' || what[1] == 'X');
            const char32_t code = what.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
            out += QString::fromUcs4(&code, 1);
        } else {
            out += what == "amp"    ? QStringLiteral("&")
                   : what == "lt"   ? QStringLiteral("<")
                   : what == "gt"   ? QStringLiteral(">")
                   : what == "quot" ? QStringLiteral("\"")
                                    : QString(QChar(0xA0));
        }
        from = m.capturedEnd();
    }
    return out + html.mid(from);
}

inline QString attribute(const QString& tag, const char* name) {
    const QRegularExpression a(QStringLiteral("\\s%1\\s*=\\s*\"([^\"]*)\"").arg(name),
                               QRegularExpression::CaseInsensitiveOption);
    const auto m = a.match(tag);
    return m.hasMatch() ? browserReads(m.captured(1)) : QString();
}

// The controls a browser sends of a form: the named inputs that are no
// buttons, and the text areas, with the values the page gave them. `form`
// picks the controls tied to a row's form; empty: those tied to none.
inline asptier::Items controlsOf(QString html, const QString& form = {}) {
    static const QRegularExpression control(
        QStringLiteral("<input\\b[^>]*>|<textarea\\b([^>]*)>(.*?)</textarea>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The parser reads every line break of the page as a line feed.
    html.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), '\n');
    asptier::Items items;
    for (auto it = control.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const bool area = m.captured(0).startsWith(QLatin1String("<textarea"), Qt::CaseInsensitive);
        const QString tag = area ? m.captured(1) : m.captured(0);
        const QString name = attribute(tag, "name");
        const QString type = attribute(tag, "type").toLower();
        if (name.isEmpty() || type == "button" || type == "submit" || type == "file" ||
            attribute(tag, "form") != form || name == "RequestToken")
            continue;
        QString value = area ? browserReads(m.captured(2)) : attribute(tag, "value");
        if (area && value.startsWith(QLatin1Char('\n')))
            value.remove(0, 1);
        if (!area && (type.isEmpty() || type == "text"))
            value.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        value.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), '\n');
        items.emplace_back(name, value.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    }
    return items;
}

inline void set(asptier::Items& items, const QString& name, const QString& value) {
    for (auto& item : items)
        if (item.first == name) {
            item.second = value;
            return;
        }
    items.emplace_back(name, value);
}

inline QString valueOf(const asptier::Items& items, const QString& name) {
    for (const auto& item : items)
        if (item.first == name)
            return item.second;
    return QStringLiteral("<absent>");
}

// What ADO gives the pages for the counts and the selects of one request:
// the rows of a table with these columns.
inline std::vector<asptier::CannedTable> tableAnswers(const QStringList& columns,
                                                      const std::vector<QStringList>& rows) {
    const QStringList n = {QString::number(rows.size())};
    return {{"NoOfRecs", {"NoOfRecs"}, {n}},
            {"NoOfRecs", {"NoOfRecs"}, {n}},
            {"TotalCount", {"TotalCount"}, {n}},
            {"SELECT *", columns, rows},
            {"SELECT *", columns, rows}};
}

// A browser's visit: one session, carried from page to page, on a server of
// the given code page.
class Visit {
public:
    // What ADO gives the pages for the selects and counts of one request:
    // the table as it stands, or the rows of `select` when it is not empty.
    using Tables = std::function<std::vector<asptier::CannedTable>(const QString& select)>;

    Visit(const project::Generation& g, Tables tables, int serverCodePage = 1252)
        : g_(g), tables_(std::move(tables)), serverCodePage_(serverCodePage) {
        session_ = {{appsession::kept(page("form.asp"), "sqltoken"), pagetests::SessionToken}};
    }

    std::filesystem::path page(const char* suffix) const {
        return std::filesystem::path(
            project::PageFileName(g_.p.eOutputfile, QString::fromLatin1(suffix)).toStdString());
    }

    // A link followed or a form sent with GET; the selects answer with the
    // rows of `select` when it is given.
    asptier::RunResult get(const char* suffix, const asptier::Items& query,
                           const QString& select = QString()) {
        asptier::RunInput in;
        in.query = query;
        in.tables = tables_(select);
        return run(suffix, in);
    }

    // A form posted with its token, to the address its action names.
    asptier::RunResult post(const char* suffix, const asptier::Items& query,
                            const asptier::Items& form) {
        asptier::RunInput in;
        in.query = query;
        in.form = form;
        pagetests::postWithToken(in);
        in.tables = tables_(QString());
        return run(suffix, in);
    }

private:
    asptier::RunResult run(const char* suffix, asptier::RunInput& in) {
        in.page = page(suffix);
        in.iis = true;
        in.serverCodePage = serverCodePage_;
        in.session = session_;
        // The key look-up answered from the server's rows, as the selects are.
        pagetests::answerKeyLookup(in);
        asptier::RunResult r = asptier::run(in);
        // Where the database reads a text written in ASCII alone, no code
        // page on the way to it changes a statement.
        const project::SqlDatabase server = project::SourceDatabase(g_.p);
        if (server == project::SqlDatabase::MySql || server == project::SqlDatabase::PostgreSql) {
            EXPECT_TRUE(asptier::asciiOnly(r.sql)) << suffix;
        }
        session_.clear();
        for (const auto& [name, value] : r.session)
            session_.emplace_back(name, value);
        return r;
    }

    const project::Generation& g_;
    Tables tables_;
    int serverCodePage_;
    asptier::Items session_;
};

// Success when the run went well and left no error for the page's error
// block; else the error's number and description.
inline ::testing::AssertionResult noError(const asptier::RunResult& r) {
    if (!r.ok())
        return r.ok();
    // The pages of one application keep their values under one address.
    auto kept = [&](const char* name) {
        for (const auto& [key, value] : r.session)
            if (key.section(QLatin1Char(':'), 1) == QLatin1String(name))
                return value;
        return QString();
    };
    const QString err = kept("Err");
    if (err.isEmpty() || err == "0")
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "error " << err.toStdString() << ": " << kept("Description").toStdString();
}

} // namespace pagetests
