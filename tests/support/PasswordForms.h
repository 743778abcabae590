#pragma once
// Every form a password could take in a written file, for the tests that
// prove none holds it.

#include "runtime/TextFile.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace testenv {

inline std::vector<QByteArray> passwordForms(const QString& password) {
    std::vector<QByteArray> forms;
    for (const QString& p : {password, password.toUpper(), password.toLower()}) {
        const QByteArray cp = rt::toWindows1252(p);
        const QByteArray utf8 = p.toUtf8();
        QByteArray utf16le, utf16be;
        for (const QChar c : p) {
            utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        for (const QByteArray& b : {cp, utf8, utf16le, utf16be}) {
            forms.push_back(b);
            forms.push_back(b.toBase64());
            forms.push_back(b.toHex());
            forms.push_back(b.toHex().toUpper());
            forms.push_back(b.toPercentEncoding());
        }
    }
    return forms;
}

} // namespace testenv
