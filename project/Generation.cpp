/*
 * Holds the single Generation state G and the helpers the page writers call on it: field-property
 * lookups in the FieldInfo table, the choice of SQL dialect, name quoting, text literals, output
 * file names, and access to the generation variables by name. The SQL helpers chain together:
 * SqlQuotesOf and DatabaseNamed feed SourceDatabase, and its result picks the prefix, hex wrapping
 * or escape form that SqlTextLiteral writes. Field lookups run fieldColumn, then fieldProperty,
 * then fieldText or fieldFlag, and each step turns an out-of-table cell or a nested table into
 * Empty, empty text or false. Get, Set and StateNames share one name map, built on first use and
 * only read after that.
 */
#include "project/Generation.h"

#include "platform/Paths.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <map>

namespace project {

Generation G;

bool Project::isSearchField(int i) const {
    // An index outside eSearchFieldSelected reads as not a search field instead of failing. That
    // covers a negative index and one past a flag list shorter than eSearchField.
    return i >= 0 && i < static_cast<int>(eSearchFieldSelected.size()) && eSearchFieldSelected[i];
}

int Project::fieldColumn(const QString& field) const {
    // An undimensioned table means no field has properties, so every field maps to the empty
    // column 0.
    if (!FieldInfo.dimensioned())
        return 0;
    // The scan stops at the smaller of the count and the table's first bound, so a count larger
    // than the table never reads past it. A nested table in the name slot never matches.
    const int last = std::min(FieldInfoCount, FieldInfo.ubound1());
    // The last column of that name.
    for (int c = last; c >= 1; --c)
        if (FieldInfo.inRange(c, 1) && !FieldInfo.at(c, 1).isTable() &&
            FieldInfo.at(c, 1).toString() == field)
            return c;
    return 0;
}

rt::Value Project::fieldProperty(const QString& field, int slot) const {
    const int c = fieldColumn(field);
    // Column 0 is the no-match answer, so it is refused even when the table holds that column. A
    // slot beyond the table's second bound also gives Empty.
    if (c == 0 || !FieldInfo.inRange(c, slot))
        return rt::Value();
    return FieldInfo.at(c, slot);
}

QString Project::fieldText(const QString& field, int slot) const {
    const rt::Value v = fieldProperty(field, slot);
    // A nested table in the cell gives empty text instead of a conversion of the table.
    return v.isTable() ? QString() : v.toString();
}

bool Project::fieldFlag(const QString& field, int slot) const {
    const rt::Value v = fieldProperty(field, slot);
    bool ok = false;
    // A nested table, or a cell whose numeric conversion reports failure, reads as clear. For
    // example, 1 or -1 reads as set and 0 as clear.
    const double d = v.isTable() ? 0 : v.toDouble(&ok);
    return ok && d != 0;
}

bool SqlPageWritten(const Project& p) {
    // Both boxes must be exactly set (value 1), because a grayed box converts to false through
    // CheckValue.
    return p.eCreateSQLpage && p.eNameEnablePassword;
}

SqlQuotes SqlQuotesOf(const Project& p) {
    const SqlQuotes brackets{QStringLiteral("["), QStringLiteral("]")};
    const SqlQuotes backquotes{QStringLiteral("`"), QStringLiteral("`")};
    // The MySQL radio is tested first, so it decides the quotes even when another source radio is
    // also set.
    if (p.eConvertMYsqlRadio)
        return backquotes;
    // Only the SQL Server import names its table with the schema.
    if (!p.eConvertODBCdatabaseRadio)
        return {brackets.open, brackets.close, p.eConvertMSSQLserverRadio};
    // From here on the source is ODBC. A null SourceQuote (never recorded) is told apart from a
    // blank one: only null falls back to the MySQL date option, giving back-quotes with it and
    // brackets without.
    if (p.SourceQuote.isNull())
        return p.eDATEmySQLserver ? backquotes : brackets;
    // A recorded quote that is blank, such as the single space an import stores for none, means no
    // quoting, so names go out bare.
    if (p.SourceQuote.trimmed().isEmpty())
        return {QLatin1String(""), QLatin1String("")};
    // An opening bracket pairs with a closing one. Any other recorded quote, such as a double
    // quote, is used on both sides.
    if (p.SourceQuote == QLatin1String("["))
        return brackets;
    return {p.SourceQuote, p.SourceQuote};
}

SqlDatabase DatabaseNamed(const QString& dbmsName) {
    // Every test is a case-insensitive substring match, except Access, which must equal the whole
    // name. The tests run in this order, so a name containing "SQL Server" is SQL Server whatever
    // else it contains.
    const auto has = [&](const char* word) {
        return dbmsName.contains(QLatin1String(word), Qt::CaseInsensitive);
    };
    if (has("SQL Server"))
        return SqlDatabase::SqlServer;
    if (dbmsName.compare(QLatin1String("ACCESS"), Qt::CaseInsensitive) == 0)
        return SqlDatabase::Access;
    if (has("MySQL") || has("MariaDB"))
        return SqlDatabase::MySql;
    if (has("PostgreSQL"))
        return SqlDatabase::PostgreSql;
    if (has("SQLite"))
        return SqlDatabase::Sqlite;
    return SqlDatabase::Other;
}

SqlDatabase SourceDatabase(const Project& p) {
    // A MySQL connect line also makes the database MySQL, whatever the source radio says.
    if (p.eConvertMYsqlRadio || p.eDSNisMYSql)
        return SqlDatabase::MySql;
    if (p.eConvertMSSQLserverRadio)
        return SqlDatabase::SqlServer;
    // A source that is none of MySQL, SQL Server or ODBC is the Access file.
    if (!p.eConvertODBCdatabaseRadio)
        return SqlDatabase::Access;
    const SqlDatabase named = DatabaseNamed(p.SourceDbms);
    if (named != SqlDatabase::Other)
        return named;
    // An unknown or unrecorded driver name falls back to the quoting. For example, with
    // SourceQuote and SourceDbms both null and eDATEmySQLserver set, the quotes are back-quotes
    // and the result is MySql.
    return SqlQuotesOf(p).open == QLatin1String("`") ? SqlDatabase::MySql : SqlDatabase::Other;
}

QString SqlTextPrefix(SqlDatabase db) {
    return db == SqlDatabase::SqlServer ? QStringLiteral("N") : QString();
}

QString SqlHexOpen(SqlDatabase db, bool wide) {
    if (db != SqlDatabase::MySql)
        return QString();
    return wide ? QStringLiteral("_utf8mb4 X'") : QStringLiteral("_utf8 X'");
}

QString SqlHexClose(SqlDatabase db) {
    return db == SqlDatabase::MySql ? QStringLiteral("'") : QString();
}

bool SqlUnicodeEscapes(SqlDatabase db) {
    return db == SqlDatabase::PostgreSql;
}

namespace {

// The text with each lone surrogate as U+FFFD; `wide` tells whether it
// holds a character beyond U+FFFF.
QString WholeCharacters(const QString& text, bool& wide) {
    QString whole;
    whole.reserve(text.size());
    wide = false;
    // A high surrogate is kept only together with the low surrogate right after it, and the index
    // then skips that low surrogate. For example, U+D83D followed by U+DE00 stays as a pair and
    // sets wide, while a lone U+DC00 becomes U+FFFD.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            whole += text.mid(i++, 2);
            wide = true;
        } else {
            whole += text[i].isSurrogate() ? QChar(QChar::ReplacementCharacter) : text[i];
        }
    }
    return whole;
}

QString EscapeString(const QString& whole) {
    QString out = QStringLiteral("E'");
    for (const char32_t code : whole.toUcs4()) {
        if (code == U'\\')
            out += QStringLiteral("\\\\");
        else if (code == U'\'')
            out += QStringLiteral("''");
        else if (code >= 0x20 && code <= 0x7E)
            out += QChar(code);
        else if (code > 0xFFFF)
            out += QStringLiteral("\\U") +
                   QStringLiteral("%1").arg(uint(code), 8, 16, QLatin1Char('0')).toUpper();
        else
            out += QStringLiteral("\\u") +
                   QStringLiteral("%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    }
    return out + QLatin1Char('\'');
}

} // namespace

QString SqlTextLiteral(SqlDatabase db, const QString& text) {
    // A text is plain when every UTF-16 unit is printable ASCII other than a backslash. An
    // apostrophe still counts as plain, because doubling it is enough.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() <= 0x7E && c != QLatin1Char('\\');
    });
    // A database with neither hex wrapping nor escape strings (Access, SQL Server, SQLite, Other)
    // takes every text the plain way. For example, SQL Server with O'Brien gives N'O''Brien'.
    if (plain || (SqlHexClose(db).isEmpty() && !SqlUnicodeEscapes(db)))
        return SqlTextPrefix(db) + QLatin1Char('\'') +
               QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    bool wide = false;
    const QString whole = WholeCharacters(text, wide);
    if (SqlUnicodeEscapes(db))
        return EscapeString(whole);
    // For MySQL the UTF-8 bytes go out as upper-case hex between the introducer and the closing
    // apostrophe. For example, é is the bytes C3 A9 and is written _utf8 X'C3A9'.
    return SqlHexOpen(db, wide) + QString::fromLatin1(whole.toUtf8().toHex().toUpper()) +
           SqlHexClose(db);
}

QString SqlLikeEscape(SqlDatabase db) {
    return db == SqlDatabase::MySql || db == SqlDatabase::PostgreSql ? QStringLiteral("!")
                                                                     : QString();
}

QString QuoteSqlName(const SqlQuotes& q, const QString& name) {
    QString quoted = name;
    // Each closing quote inside the name is doubled: with brackets, a]b becomes [a]]b]. With no
    // closing quote the name is used unchanged.
    if (!q.close.isEmpty())
        quoted.replace(q.close, q.close + q.close);
    return q.open + quoted + q.close;
}

QString QuoteSqlTableName(const SqlQuotes& q, const QString& name) {
    // Only the first dot splits the name. With SQL Server quoting, dbo.Order.Lines becomes
    // [dbo].[Order.Lines], while a name without a dot, or a source without schema tables, is
    // quoted whole.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (!q.schemaTables || dot < 0)
        return QuoteSqlName(q, name);
    return QuoteSqlName(q, name.left(dot)) + QLatin1Char('.') + QuoteSqlName(q, name.mid(dot + 1));
}

void Generation::Publish(const QString& path, const QString& description) {
    // Only an existing regular file gets a row, so a directory or a path that a writer failed to
    // create adds none.
    if (QFileInfo(path).isFile())
        FilesToPublish.push_back({path, description});
}

int Generation::fieldCount() const {
    // FieldsArray runs from 0 and its items are 1 based, so the first bound is the count. An
    // undimensioned table means no chosen fields.
    return FieldsArray.dimensioned() ? FieldsArray.ubound1() : 0;
}

namespace {

// The named generation variables: reads and writes one member each.
struct Entry {
    // set reports false when the value cannot go into the member, and the member then stays
    // unchanged.
    std::function<rt::Value(const Generation&)> get;
    std::function<bool(Generation&, const rt::Value&)> set;
};

// A text variable refuses a nested table and stores the text form of any other value.
template <class M> Entry textEntry(M Generation::*member) {
    return {[member](const Generation& g) { return rt::Value(g.*member); },
            [member](Generation& g, const rt::Value& v) {
                if (v.isTable())
                    return false;
                g.*member = v.toString();
                return true;
            }};
}

// a, b and X hold any value, tables included, so every write to them succeeds.
Entry valueEntry(rt::Value Generation::*member) {
    return {[member](const Generation& g) { return g.*member; },
            [member](Generation& g, const rt::Value& v) {
                g.*member = v;
                return true;
            }};
}

// An undimensioned table reads back as Empty and writing Empty erases the table, so a table
// survives a round trip through the profile store. Any other non-table value is refused.
Entry tableEntry(rt::Table Generation::*member) {
    return {[member](const Generation& g) {
                const rt::Table& t = g.*member;
                return t.dimensioned() ? rt::Value(t) : rt::Value();
            },
            [member](Generation& g, const rt::Value& v) {
                if (v.isTable()) {
                    g.*member = v.table();
                    return true;
                }
                if (!v.isEmpty())
                    return false;
                (g.*member).erase();
                return true;
            }};
}

const std::map<QString, Entry>& entries() {
    // The map is a function-local static, so it is built once on the first call, and Get, Set and
    // StateNames all see the same names.
    static const std::map<QString, Entry> table = [] {
        std::map<QString, Entry> m;
        for (auto [name, member] :
             std::initializer_list<std::pair<const char*, QString Generation::*>>{
                 {"QU", &Generation::QU},
                 {"TmpStr", &Generation::TmpStr},
                 {"AspFileName", &Generation::AspFileName},
                 {"Progversion", &Generation::Progversion},
                 {"tableStyleStr", &Generation::tableStyleStr},
                 {"TEXTAREAHEIGHT", &Generation::TEXTAREAHEIGHT},
                 {"TEXTAREAWIDTH", &Generation::TEXTAREAWIDTH},
                 {"TABLEBORDER", &Generation::TABLEBORDER},
                 {"CELLPADDING", &Generation::CELLPADDING},
                 {"CELLSPACING", &Generation::CELLSPACING},
                 {"FrameStr", &Generation::FrameStr},
                 {"DEFAULTDOC", &Generation::DEFAULTDOC},
                 {"SqlSort", &Generation::SqlSort},
                 {"MainKeyType", &Generation::MainKeyType},
                 {"USERNAME", &Generation::USERNAME},
                 {"PASSWORD", &Generation::PASSWORD},
                 {"backgroundstr", &Generation::backgroundstr},
                 {"HeaderStr", &Generation::HeaderStr},
                 {"FooterStr", &Generation::FooterStr},
                 {"RooloverStr", &Generation::RooloverStr},
                 {"backgroundsoundstr", &Generation::backgroundsoundstr},
                 {"ErrText", &Generation::ErrText},
                 {"DefaultShowRecs", &Generation::DefaultShowRecs},
             })
            m.emplace(QString::fromLatin1(name), textEntry(member));
        m.emplace(QStringLiteral("a"), valueEntry(&Generation::a));
        m.emplace(QStringLiteral("b"), valueEntry(&Generation::b));
        m.emplace(QStringLiteral("X"), valueEntry(&Generation::X));
        // xx is 16 bits wide, so a value that does not convert, or lies outside -32768 to 32767,
        // is refused instead of wrapping. For example, 40000 leaves xx as it was.
        m.emplace(QStringLiteral("xx"), Entry{[](const Generation& g) { return rt::Value(g.xx); },
                                              [](Generation& g, const rt::Value& v) {
                                                  bool ok = false;
                                                  const long n = v.toLong(&ok);
                                                  if (!ok || n < -32768 || n > 32767)
                                                      return false;
                                                  g.xx = static_cast<int16_t>(n);
                                                  return true;
                                              }});
        // The flags refuse a nested table and take any other value through its truth conversion.
        for (auto [name, member] :
             std::initializer_list<std::pair<const char*, bool Generation::*>>{
                 {"AddToArray", &Generation::AddToArray}, {"Firstrun", &Generation::Firstrun}})
            m.emplace(QString::fromLatin1(name),
                      Entry{[member](const Generation& g) { return rt::Value(g.*member); },
                            [member](Generation& g, const rt::Value& v) {
                                if (v.isTable())
                                    return false;
                                g.*member = v.toBool();
                                return true;
                            }});
        m.emplace(QStringLiteral("FieldsArray"), tableEntry(&Generation::FieldsArray));
        m.emplace(QStringLiteral("SortArray"), tableEntry(&Generation::SortArray));
        return m;
    }();
    return table;
}

} // namespace

QString Generation::fieldName(int i) const {
    // Column 1 of item i is the name, column 2 the size text and column 3 the type word. An item
    // outside the table reads as empty text.
    return CellText(FieldsArray, i, 1);
}
QString Generation::fieldSize(int i) const {
    return CellText(FieldsArray, i, 2);
}
QString Generation::fieldType(int i) const {
    return CellText(FieldsArray, i, 3);
}

rt::Value Generation::Get(const QString& name) const {
    const auto it = entries().find(name);
    // An unknown name gives Empty, the same as a known variable that holds Empty.
    return it == entries().end() ? rt::Value() : it->second.get(*this);
}

bool Generation::Set(const QString& name, const rt::Value& value) {
    const auto it = entries().find(name);
    // The short-circuit means an unknown name reaches no setter and reports false, just as a
    // refused value does.
    return it != entries().end() && it->second.set(*this, value);
}

const QStringList& Generation::StateNames() {
    // std::map keeps its keys ordered by QString comparison, which goes by UTF-16 unit, so
    // upper-case names such as CELLPADDING come before lower-case ones such as a.
    static const QStringList names = [] {
        QStringList n;
        for (const auto& [name, entry] : entries())
            n << name;
        return n;
    }();
    return names;
}

QString OutputFolder(const QString& outputFile) {
    return platform::FolderPart(outputFile);
}

QString CellText(const rt::Table& t, int i, int j) {
    // An undimensioned table, a cell outside it or a nested table all give empty text.
    if (!t.dimensioned() || !t.inRange(i, j) || t.at(i, j).isTable())
        return QString();
    return t.at(i, j).toString();
}

QString OutputBase(const QString& outputFile) {
    // Exactly four characters are dropped. For example, C:/web/shop.asp gives C:/web/shop.
    return outputFile.size() < 4 ? QString() : outputFile.left(outputFile.size() - 4);
}

QString OutputFileName(const QString& outputFile) {
    return platform::FilePart(outputFile);
}

QString PageFileName(const QString& outputFile, const QString& suffix) {
    // For example, shop.asp with the suffix list.asp gives shoplist.asp.
    return OutputBase(outputFile) + suffix;
}

} // namespace project
