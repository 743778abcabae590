#pragma once
// String helpers with Visual Basic's 1-based, forgiving semantics.

#include <QString>

namespace rt {

QString Left(const QString& s, int n);
QString Right(const QString& s, int n);
// 1-based start; n < 0 means to the end.
QString Mid(const QString& s, int start, int n = -1);
// 1-based position of what in s, searching from start; 0 when absent.
int InStr(const QString& s, const QString& what, int start = 1,
          Qt::CaseSensitivity cs = Qt::CaseSensitive);
// 1-based position of the last occurrence; 0 when absent.
int InStrRev(const QString& s, const QString& what);
// Trims blanks only (not tabs or line ends), as Visual Basic's Trim does.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
// The leading number of a text, 0 when there is none ("12abc" -> 12). Blanks,
// tabs and line feeds are skipped anywhere, as Visual Basic's Val does ("1 2" -> 12).
// A number beyond the range of a Double throws rt::Error 6 ("Overflow").
double Val(const QString& s);
// The whole text, blanks and tabs around it allowed, is a number in the
// invariant format ("-1.5e2"; no thousands separators).
bool IsNumeric(const QString& s);
// Like IsNumeric, also giving the number; false (and *out untouched) otherwise.
bool ParseNumber(const QString& s, double* out);

} // namespace rt
