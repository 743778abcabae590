#pragma once
// Opening web addresses and local pages in the user's browser, and the
// addresses of the product's own pages.

#include <QString>

#include <functional>

namespace forms {
class Form;
}

namespace workbench {

// The start page of a public reference site for Active Server Pages.
inline const QString AspReferenceSite = QStringLiteral("https://www.w3schools.com/asp/");
// The sample web server of the example lines in prompts.
inline const QString ExampleServer = QStringLiteral("http://www.yourserver.example/");

// The desktop's opener of addresses and files: the program that hands them
// to the user's default browser or viewer.
inline const QString BrowserProgram = QStringLiteral("xdg-open");

// ProductWebSite & "/redirect.asp?cmd=" & Command & "&major=6&minor=0&revision=0".
QString ProductPageAddress(const QString& Command);

// Whether an address may be handed to the browser: an http or https address
// with a host, a file: address, or the absolute path of an existing file or
// folder. Anything else (other schemes, relative names, text beginning with
// "-", line breaks) is refused, so nothing typed by the user can reach the
// opener as an option or a command.
bool IsOpenableAddress(const QString& Url);

// A server address as the user may type it: one without a scheme
// ("www.host/app/") gets "http://" in front; anything else is returned as is.
QString WithWebScheme(const QString& Address);

// Opens Url in the default browser on behalf of Frm. Reports its failures
// (address refused, no browser, browser not started) in message boxes and
// never raises them; false when the browser was not started. A failure of
// the opener that comes after the call returned is reported when it comes.
// AfterFailure, when given, runs after the report of any failure, at once or
// late.
bool StartBrowser(const QString& Url, forms::Form* Frm,
                  const std::function<void()>& AfterFailure = {});

} // namespace workbench
