// The source kind and the connect line of the main window.
#include "sources/ConnectLine.h"

#include "platform/Odbc.h"
#include "platform/Paths.h"
#include "sources/UdateDateAfterFilenamechange.h"
#include "workbench/FieldLists.h"
#include "workbench/frmMain.h"

#include <QRegularExpression>

namespace sources {

QString VbStringText(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return s;
}

bool IsServerImportText(const QString& name) {
    const auto cs = Qt::CaseInsensitive;
    return name.startsWith(QLatin1String("PROVIDER=MSDASQL;"), cs) ||
           (name.startsWith(QLatin1String("DSN="), cs) &&
            name.contains(QLatin1String(";Database="), cs));
}

namespace {

QString asciiLower(QString text) {
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return text;
}

// White space as a driver skips it around a value.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

bool namesPassword(const QString& name) {
    return name.contains(QLatin1String("pwd"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("passwd"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

QString trimBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

QChar closingMark(QChar open) {
    if (open == u'{')
        return u'}';
    if (open == u'"' || open == u'\'')
        return open;
    return QChar();
}

// Where a value that starts at j ends when it is in braces or quotes: after
// its closing mark (closed true), or at the end of the text when it has none;
// j for a plain value.
qsizetype enclosedEnd(const QString& s, qsizetype j, bool& closed) {
    closed = false;
    const QChar c = j < s.size() ? closingMark(s.at(j)) : QChar();
    if (c.isNull())
        return j;
    for (qsizetype k = j + 1; k < s.size();) {
        if (s.at(k) != c)
            ++k;
        else if (k + 1 < s.size() && s.at(k + 1) == c)
            k += 2;
        else {
            closed = true;
            return k + 1;
        }
    }
    return s.size();
}

QString maskEnclosed(const QString& v, bool closed) {
    const QChar q = v.at(0);
    const QString c(closingMark(q));
    QString inner = closed ? v.mid(1, v.size() - 2) : v.mid(1);
    inner = MaskConnectionText(inner.replace(c + c, c)).replace(c, c + c);
    return q + inner + (closed ? c : QString());
}

} // namespace

QString MaskConnectionText(const QString& s) {
    QString r;
    qsizetype pos = 0;
    while (pos < s.size()) {
        qsizetype sc = s.indexOf(u';', pos);
        if (sc < 0)
            sc = s.size();
        const qsizetype eq = s.indexOf(u'=', pos);
        if (eq < 0 || eq > sc) {
            // An item without a value.
            r += s.mid(pos, sc - pos + 1);
            pos = sc + 1;
            continue;
        }
        const QString name = asciiLower(trimBlanks(s.mid(pos, eq - pos)));
        qsizetype vs = eq + 1;
        while (vs < s.size() && isBlank(s.at(vs)))
            ++vs;
        bool closed = false;
        const qsizetype k = enclosedEnd(s, vs, closed);
        qsizetype e = k < s.size() ? s.indexOf(u';', k) : -1;
        if (e < 0)
            e = s.size();
        qsizetype ve = e;
        while (ve > k && isBlank(s.at(ve - 1)))
            --ve;
        if (ve == vs)
            r += s.mid(pos, e - pos);
        else if (namesPassword(name))
            r += s.mid(pos, vs - pos) + QStringLiteral("****") + s.mid(ve, e - ve);
        else if (k > vs)
            r += s.mid(pos, vs - pos) + maskEnclosed(s.mid(vs, k - vs), closed) + s.mid(k, e - k);
        else
            r += s.mid(pos, e - pos);
        if (e < s.size())
            r += u';';
        pos = e + 1;
    }
    return r;
}

QString HidePasswords(const QString& line) {
    // Most lines name no password; they need no parsing.
    if (!namesPassword(line))
        return line;
    static const QRegularExpression statement(QStringLiteral("^\\s*conntemp\\.open\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (!statement.match(line).hasMatch())
        return MaskConnectionText(line);
    // A page's connect line: the connection texts are its string literals,
    // each quote inside them doubled.
    QString out;
    qsizetype i = 0;
    while (i < line.size()) {
        const qsizetype open = line.indexOf(u'"', i);
        if (open < 0) {
            out += line.mid(i);
            break;
        }
        out += line.mid(i, open + 1 - i);
        qsizetype k = open + 1;
        QString literal;
        bool closed = false;
        while (k < line.size()) {
            if (line.at(k) != u'"') {
                literal += line.at(k++);
            } else if (k + 1 < line.size() && line.at(k + 1) == u'"') {
                literal += u'"';
                k += 2;
            } else {
                closed = true;
                break;
            }
        }
        out += MaskConnectionText(literal).replace(QStringLiteral("\""), QStringLiteral("\"\""));
        if (closed)
            out += u'"';
        i = k + 1;
    }
    return out;
}

std::optional<QString> NamedConnectLine(const workbench::frmMain& m) {
    // Everything that goes between quotes has its own quotes doubled, so
    // that a quote in a name cannot end the page's string early.
    const QString name = m.eDSNName.Text();
    const QString quoted = QStringLiteral("\"") + VbStringText(name) + QStringLiteral("\"");
    const QString open = QStringLiteral("conntemp.open ");
    if (m.eDSNIsVar.Value())
        return open + name;
    if (m.eDSNIsASessionVar.Value())
        return open + QStringLiteral("Session(") + quoted + QStringLiteral(")");
    if (m.eDSNisAString.Value())
        return open + quoted;
    if (m.eDSNIsDSNLess.Value())
        return open +
               QStringLiteral("\"DRIVER={Microsoft Access Driver (*.mdb)}; DBQ=\" & "
                              "Server.MapPath (") +
               quoted + QStringLiteral(")");
    return std::nullopt;
}

bool ConnectLineLacksName(const workbench::frmMain& m) {
    return m.eDSNName.Text().trimmed().isEmpty() && NamedConnectLine(m) == m.eFinalDSN.Text();
}

} // namespace sources

namespace workbench {

namespace {
const QString Q = QStringLiteral("\"");

// A MySQL box's text as a value of the page's connection string: in braces
// when a ";" or a brace would otherwise end it or add attributes (the import
// dialog signs in with the same quoting), then fit for the script's string.
QString mySqlValue(const QString& text) {
    return sources::VbStringText(platform::odbc::QuoteConnectionValue(text));
}
} // namespace

void frmMain::CLickDatabaseType(int Access, int ODBC, int MySQL, int MSSQL) {
    // The lists of an earlier import belong to the earlier source.
    const auto emptyLists = [this] {
        eListOfFields.Clear();
        eListOfIndex.Clear();
        eListOfFIeldsSelected.Clear();
        eKeysort.Clear();
        eManuelUniqeKey.Clear();
        eSearchField.Clear();
        eKeysort.AddItem(QStringLiteral("None"));
        eKeysort.setText(QStringLiteral("None"));
        eSortAscending.setValue(true);
        eDatabases.Clear();
        // A picture field of the previous table names a column that the new
        // source does not have.
        eGraphichFieldName.Clear();
        workbench::DisablePictureOptions(*this, true);
    };
    const auto enable = [](std::initializer_list<forms::Control*> on,
                           std::initializer_list<forms::Control*> off) {
        for (forms::Control* c : on)
            c->setEnabled(true);
        for (forms::Control* c : off)
            c->setEnabled(false);
    };

    if (Access == 1) {
        enable({&eFilename, &eGetFileName},
               {&eODBCDSNName, &eSetupODBCConnection, &eSetupmySQLLink, &eSetupMSSQLLink});
        emptyLists();
        if (!eFilename.Text().isEmpty())
            sources::UdateDateAfterFilenamechange(*this);
        // A server import's connection text is no path of an Access file:
        // the DSN-less line would map it as one. A text of the user's own
        // stays (a restored Access project may connect through a DSN).
        if (sources::IsServerImportText(eDSNName.Text()))
            eDSNName.setText(platform::FilePart(eFilename.Text()));
        eDSNIsDSNLess.setValue(true);
        eDateFormatUS.setValue(true);
    }
    if (ODBC == 1) {
        enable({&eODBCDSNName, &eSetupODBCConnection},
               {&eSetupmySQLLink, &eFilename, &eGetFileName, &eSetupMSSQLLink});
        emptyLists();
    }
    if (MySQL == 1) {
        enable({&eSetupmySQLLink},
               {&eODBCDSNName, &eSetupODBCConnection, &eFilename, &eGetFileName, &eSetupMSSQLLink});
        emptyLists();
        eDSNisMYSql.setValue(true);
        eDATEmySQLserver.setValue(true);
    }
    if (MSSQL == 1) {
        enable({&eSetupMSSQLLink},
               {&eODBCDSNName, &eSetupODBCConnection, &eSetupmySQLLink, &eFilename, &eGetFileName});
        emptyLists();
        eDSNisAString.setValue(true);
        eDateMSSQLserver.setValue(true);
    }
}

void frmMain::MakeConnectionString() {
    eDateFormatUS.setValue(true);
    const std::initializer_list<forms::Control*> mySqlControls{
        &eMySqlserveraddressISP, &eMySqlDatabaseISP,           &eMySqlusernameISP,
        &eMySqlpasswordISP,      &eMySqlserveraddressISPLabel, &eMySqlDatabaseISPLabel,
        &eMySqlusernameISPLabel, &eMySqlpasswordISPLabel};
    for (forms::Control* c : mySqlControls)
        c->setEnabled(false);
    eDSNName.setVisible(true);

    if (const std::optional<QString> line = sources::NamedConnectLine(*this)) {
        eFinalDSN.setText(*line);
        lDatabasename.setVisible(eDSNIsDSNLess.Value());
        lDsnName.setVisible(!eDSNIsDSNLess.Value());
    } else if (eDSNisMYSql.Value()) {
        for (forms::Control* c : mySqlControls)
            c->setEnabled(true);
        lDatabasename.setVisible(false);
        lDsnName.setVisible(false);
        eDSNName.setVisible(false);
        eFinalDSN.setText(QStringLiteral("conntemp.open ") + Q +
                          QStringLiteral("DRIVER={MySql};server=") +
                          mySqlValue(eMySqlserveraddressISP.Text()) + QStringLiteral(";database=") +
                          mySqlValue(eMySqlDatabaseISP.Text()) + QStringLiteral(";uid=") +
                          mySqlValue(eMySqlusernameISP.Text()) + QStringLiteral(";pwd=") +
                          mySqlValue(eMySqlpasswordISP.Text()) + Q);
        eDATEmySQLserver.setValue(true);
    }
}

void frmMain::MakeConnectionmySQLstring() {
    eFinalDSN.setText(QStringLiteral("conntemp.Open ") + Q +
                      QStringLiteral("driver={MySql};server=") +
                      mySqlValue(eMySqlserveraddressISP.Text()) + QStringLiteral(";database=") +
                      mySqlValue(eMySqlDatabaseISP.Text()) + QStringLiteral(";uid=") +
                      mySqlValue(eMySqlusernameISP.Text()) + QStringLiteral(";pwd=") +
                      mySqlValue(eMySqlpasswordISP.Text()) + Q);
}

void frmMain::eConveretAccessdatabaseRadio_Click() {
    CLickDatabaseType(1, 0, 0, 0);
}
void frmMain::eConvertODBCdatabaseRadio_Click() {
    CLickDatabaseType(0, 1, 0, 0);
}
void frmMain::eConvertMYsqlRadio_Click() {
    CLickDatabaseType(0, 0, 1, 0);
}
void frmMain::eConvertMSSQLserverRadio_Click() {
    CLickDatabaseType(0, 0, 0, 1);
}

void frmMain::eDSNIsVar_Click() {
    MakeConnectionString();
}
void frmMain::eDSNIsASessionVar_Click() {
    MakeConnectionString();
}
void frmMain::eDSNIsDSNLess_Click() {
    MakeConnectionString();
}
void frmMain::eDSNisAString_Click() {
    MakeConnectionString();
}
void frmMain::eDSNisMYSql_Click() {
    MakeConnectionString();
}
void frmMain::eDSNName_Change() {
    MakeConnectionString();
}

void frmMain::eMySqlserveraddressISP_Change() {
    MakeConnectionmySQLstring();
}
void frmMain::eMySqlDatabaseISP_Change() {
    MakeConnectionmySQLstring();
}
void frmMain::eMySqlusernameISP_Change() {
    MakeConnectionmySQLstring();
}
void frmMain::eMySqlpasswordISP_Change() {
    MakeConnectionmySQLstring();
}

// The tip shows the line; the MySQL form carries the password, which a tip
// must not show.
void frmMain::eFinalDSN_Change() {
    eFinalDSN.setToolTipText(sources::HidePasswords(eFinalDSN.Text()));
}

} // namespace workbench
