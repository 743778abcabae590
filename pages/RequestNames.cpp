#include "pages/RequestNames.h"

#include "pages/FormLayout.h"

#include <vector>

namespace pages {

namespace {

// A name a page sends or reads, and what it is, for the message.
struct Taken {
    QString name;
    QString what;
};

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const QString Advice = QStringLiteral(
    " (the pages do not tell upper and lower case apart). Rename the column or choose another "
    "field before you create/save a ASP file/profile");

// The names of the record form page's request besides the fields' own.
std::vector<Taken> formNames(const project::Project& p, const TypeWordOf& typeWord) {
    std::vector<Taken> taken;
    for (const QString& own : {CommandName, TokenName, DateTextName})
        taken.push_back({own, QStringLiteral("the form page's own value ") + own});
    for (const QString& F : p.eListOfFIeldsSelected) {
        const QString T = typeWord(F);
        const Widget w = ChooseWidget(p, F, T);
        if (T == QLatin1String("DATETIME") || w == Widget::DateTime)
            for (const QString& suffix : DatePartSuffixes())
                taken.push_back({F + suffix, QStringLiteral("the part ") + F + suffix +
                                                 QStringLiteral(" of the date field ") + F});
        if (w == Widget::CheckBoxes)
            taken.push_back({BoxGroupName(F), QStringLiteral("the marker ") + BoxGroupName(F) +
                                                  QStringLiteral(" of the check box field ") + F});
    }
    return taken;
}

// The names of the list and search pages' requests besides the search
// fields' own.
std::vector<Taken> searchNames(const QStringList& search) {
    std::vector<Taken> taken;
    QStringList own = {CommandName, RowCommandName};
    own << PagingNames();
    for (const QString& name : own)
        taken.push_back({name, QStringLiteral("the search page's own value ") + name});
    for (const QString& S : search)
        taken.push_back({SearchOperatorName(S), QStringLiteral("the And/Or choice ") +
                                                    SearchOperatorName(S) +
                                                    QStringLiteral(" of the search field ") + S});
    return taken;
}

} // namespace

const QStringList& PagingNames() {
    static const QStringList names = {QStringLiteral("Curpage"), QStringLiteral("Interval"),
                                      QStringLiteral("oldcurpage"), QStringLiteral("olinterval")};
    return names;
}

const QStringList& DatePartSuffixes() {
    static const QStringList suffixes = {QStringLiteral("_YEAR"), QStringLiteral("_MONTH"),
                                         QStringLiteral("_DAY"),  QStringLiteral("_HOUR"),
                                         QStringLiteral("_MIN"),  QStringLiteral("_SEC")};
    return suffixes;
}

QString BoxGroupName(const QString& field) {
    return field + QStringLiteral("_BOXES");
}

QString SearchOperatorName(const QString& field) {
    return field + QStringLiteral("_Operator");
}

std::optional<NameClash> RequestNameClash(const project::Project& p, const TypeWordOf& typeWord) {
    // The form page sends every chosen field and the key under their names.
    QStringList sent = p.eListOfFIeldsSelected;
    const QString& key = p.eListOfIndex;
    if (!key.isEmpty() && !sent.contains(key))
        sent << key;
    QStringList search;
    for (int i = 0; i < p.eSearchField.size(); ++i)
        if (p.isSearchField(i))
            search << p.eSearchField[i];

    // Two columns whose names differ only in case ("memo" and "Memo", as
    // PostgreSQL allows) would share one request and one session value.
    QStringList named = sent;
    for (const QString& S : search)
        named << S;
    named.removeDuplicates();
    for (qsizetype i = 0; i < named.size(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            if (sameName(named[i], named[j]))
                return NameClash{named[i],
                                 QStringLiteral("The field ") + named[i] +
                                     QStringLiteral(" has the same name as the field ") + named[j] +
                                     Advice,
                                 false, named[i] == key || named[j] == key};

    const std::vector<Taken> form = formNames(p, typeWord);
    for (const QString& N : sent)
        for (const Taken& t : form)
            if (sameName(N, t.name))
                return NameClash{N,
                                 QStringLiteral("The field ") + N +
                                     QStringLiteral(" has the same name as ") + t.what + Advice,
                                 false, N == key};

    // The list and search pages send each search field in their query.
    const std::vector<Taken> listed = searchNames(search);
    for (const QString& S : search) {
        const QString start = QStringLiteral("The search field ") + S;
        for (const Taken& t : listed)
            if (sameName(S, t.name))
                return NameClash{S,
                                 start + QStringLiteral(" has the same name as ") + t.what + Advice,
                                 true, false};
        // The pages drop such names from the query they carry, and a row
        // whose value is not posted would read one in its place.
        for (const QString& prefix : {RowValuePrefix, RowShownPrefix})
            if (S.startsWith(prefix, Qt::CaseInsensitive))
                return NameClash{S,
                                 start +
                                     QStringLiteral(" starts like the list page's row values ") +
                                     prefix + Advice,
                                 true, false};
    }
    return std::nullopt;
}

} // namespace pages
