#pragma once
// The form, print and list pages ask the database which stored keys equal
// the key a request names; the form and print pages walk to that record. A
// run on canned tables has no database: there the canned rows answer that
// question as a database that compares keys exactly (a number key by its
// value) would. The tests of the
// database's own comparison run against the real servers instead.

#include "runtime/TextFile.h"
#include "support/AspTier.h"
#include "support/TestEnv.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <optional>

namespace pagetests {

// The key the page looks up: the name of the request value that names it,
// its column and its type word; nothing when it looks up no key. The form
// and print pages read it under the key's own name, the list page's rows
// under "db_" and the key's name.
struct PageKey {
    QString name;
    QString column;
    QString typeWord;
};

inline std::optional<PageKey> lookedUpKey(const std::filesystem::path& page) {
    static const QRegularExpression asked(
        QStringLiteral("(?:ReqKey|KeyValue) = (?:RequestValue|PostedText\\(Request\\.QueryString)"
                       "\\(\"((?:[^\"]|\"\")*)\""));
    static const QRegularExpression lookup(
        QStringLiteral("LookUpKey\\(conntemp, \"(?:[^\"]|\"\")*\", \"(?:[^\"]|\"\")*\", "
                       "(?:ReqKey|KeyValue), \"(\\w+)\"\\)"));
    if (page.extension() != ".asp")
        return std::nullopt;
    const QString text = rt::fromWindows1252(testenv::readBytes(page));
    const auto name = asked.match(text);
    const auto type = lookup.match(text);
    if (!name.hasMatch() || !type.hasMatch())
        return std::nullopt;
    const QString sent = name.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""));
    const bool row = name.captured(0).startsWith(QLatin1String("KeyValue"));
    return PageKey{sent, row ? sent.mid(3) : sent, type.captured(1)};
}

// A request text as the page reads it: a reference "&#N;" that a Windows-1252
// browser sends for a character its code page lacks is that character.
inline QString postedText(const QString& sent) {
    static const QRegularExpression reference(
        QStringLiteral("&#([0-9]{1,7}|[xX][0-9A-Fa-f]{1,6});"));
    QString out;
    qsizetype from = 0;
    for (auto it = reference.globalMatch(sent); it.hasNext();) {
        const auto m = it.next();
        const QString digits = m.captured(1);
        const bool hex = digits.startsWith(QLatin1Char('x'), Qt::CaseInsensitive);
        const char32_t code = digits.mid(hex ? 1 : 0).toUInt(nullptr, hex ? 16 : 10);
        const QString ch = QString::fromUcs4(&code, 1);
        if (code == 0 || rt::fromWindows1252(rt::toWindows1252(ch)) == ch)
            continue; // a character of the code page: the reference stays as it was sent
        out += sent.mid(from, m.capturedStart() - from) + ch;
        from = m.capturedEnd();
    }
    return out + sent.mid(from);
}

// The value a request gives `name`, as the page reads it: the posted form's,
// else the query's.
inline std::optional<QString> requestValue(const asptier::RunInput& in, const QString& name) {
    for (const asptier::Items* items : {&in.form, &in.query})
        for (const auto& [item, value] : *items)
            if (item.compare(name, Qt::CaseInsensitive) == 0)
                return postedText(value);
    return std::nullopt;
}

inline bool sameKey(const QString& stored, const QString& asked, const QString& typeWord) {
    if (stored == asked)
        return true;
    if (typeWord != QLatin1String("NUMBER") && typeWord != QLatin1String("CURRENCY"))
        return false;
    bool storedOk = false, askedOk = false;
    const double a = stored.trimmed().toDouble(&storedOk);
    const double b = asked.trimmed().toDouble(&askedOk);
    return storedOk && askedOk && a == b;
}

// Puts the answer to the page's key look-up before the canned tables, unless
// they hold one: the keys of the first canned table with the key's column
// that equal the key the request names.
inline void answerKeyLookup(asptier::RunInput& in) {
    const std::optional<PageKey> key = lookedUpKey(in.page);
    if (!key || std::any_of(in.tables.begin(), in.tables.end(), [](const auto& table) {
            return table.match.contains(QLatin1String("StoredKey"), Qt::CaseInsensitive);
        }))
        return; // no look-up, or the test answers it
    const std::optional<QString> asked = requestValue(in, key->name);
    if (!asked)
        return;
    for (const asptier::CannedTable& table : in.tables) {
        const auto column = std::find(table.columns.begin(), table.columns.end(), key->column);
        if (column == table.columns.end())
            continue;
        const qsizetype at = column - table.columns.begin();
        asptier::CannedTable answer{
            QStringLiteral("AS StoredKey"), {QStringLiteral("StoredKey")}, {}};
        for (const QStringList& row : table.rows)
            if (sameKey(row.value(at), *asked, key->typeWord))
                answer.rows.push_back({row.value(at)});
        in.tables.insert(in.tables.begin(), answer);
        return;
    }
}

} // namespace pagetests
