#pragma once
// Commands that change data are taken only from the pages' own forms: a post
// of the form's values that carries the session's token. The engine tests
// send them so; the forged-request tests send them every other way.

#include "KeyLookup.h"
#include "support/AppSession.h"
#include "support/AspTier.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace pagetests {

// A session's token, as the server's GUID component gives them.
inline const QString SessionToken = QStringLiteral("5F0C2A9E-1B3D-4C5E-8F70-A1B2C3D4E5F6");

// True for a request that asks the form page or a list row to change data.
inline bool changesData(const asptier::Items& values) {
    return std::any_of(values.begin(), values.end(), [](const auto& item) {
        return (item.first == QLatin1String("cmd") &&
                (item.second == QLatin1String("Save") || item.second == QLatin1String("SaveNew") ||
                 item.second == QLatin1String("Del"))) ||
               (item.first == QLatin1String("dbcmd") && !item.second.isEmpty());
    });
}

// A post carrying the token the session holds; the address stays as it is.
inline void postWithToken(asptier::RunInput& in) {
    in.form.push_back({QStringLiteral("RequestToken"), SessionToken});
    in.session.push_back({QStringLiteral("sqltoken"), SessionToken});
    in.serverVariables.push_back({QStringLiteral("REQUEST_METHOD"), QStringLiteral("POST")});
}

// The request as the page's own form sends it, with the token the session
// holds: the form page posts all its values; a list row posts its command,
// its cells and their former values, the list's query staying in the address.
inline void postAsOwnForm(asptier::RunInput& in) {
    const bool listRow = std::any_of(in.query.begin(), in.query.end(),
                                     [](const auto& item) { return item.first == "dbcmd"; });
    asptier::Items kept;
    for (const auto& item : in.query) {
        if (!listRow || item.first == QLatin1String("dbcmd") || item.first.startsWith("db_") ||
            item.first.startsWith("dbwas_"))
            in.form.push_back(item);
        else
            kept.push_back(item);
    }
    in.query = kept;
    postWithToken(in);
}

// The request, a command that changes data as its own form sends it;
// session values given by their plain names are the page's application's.
inline asptier::RunInput asOwnForm(asptier::RunInput in) {
    if (changesData(in.query))
        postAsOwnForm(in);
    appsession::inApplication(in);
    return in;
}

// The request run as its own form sends it, on canned tables that answer the
// page's key look-up too (KeyLookup.h).
inline asptier::RunResult runAsOwnForm(asptier::RunInput in) {
    in = asOwnForm(std::move(in));
    answerKeyLookup(in);
    return asptier::run(in);
}

// The token field of the post replaced (or taken out).
inline void postedToken(asptier::RunInput& in, const std::optional<QString>& token) {
    std::erase_if(in.form, [](const auto& item) { return item.first == "RequestToken"; });
    if (token)
        in.form.push_back({QStringLiteral("RequestToken"), *token});
}

struct Forgery {
    const char* name;
    std::function<void(asptier::RunInput&)> apply;
};

// Every other way a command reaches the page: a link or picture on another
// site, another site's form, a token guessed or taken from another session.
inline const std::vector<Forgery>& Forgeries() {
    static const std::vector<Forgery> all = {
        {"a link: the command in the address",
         [](asptier::RunInput& in) {
             in.session.push_back({"sqltoken", SessionToken});
         }},
        {"a post without the token",
         [](asptier::RunInput& in) {
             postAsOwnForm(in);
             postedToken(in, std::nullopt);
         }},
        {"a post with a wrong token",
         [](asptier::RunInput& in) {
             postAsOwnForm(in);
             postedToken(in, QStringLiteral("guess"));
         }},
        {"a post with another session's token",
         [](asptier::RunInput& in) {
             postAsOwnForm(in);
             postedToken(in, QStringLiteral("0B1C2D3E-4F50-4617-8293-A4B5C6D7E8F9"));
         }},
        {"a post with the token in the address only",
         [](asptier::RunInput& in) {
             postAsOwnForm(in);
             postedToken(in, std::nullopt);
             in.query.push_back({QStringLiteral("RequestToken"), SessionToken});
         }},
    };
    return all;
}

// What the error block shows for a refused forged command.
inline const char* const ForgeryRefusal = "taken only from a form of this application";

} // namespace pagetests
