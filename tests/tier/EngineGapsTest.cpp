// What this wine's VBScript engine lacks or does differently from the
// server's. The tier avoids each of these (stubs, drivers, tests) or rewrites
// it (convertPage); a wine that changes shows up here first.
#include "support/AspTierInternal.h"
#include "support/TestEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

enum class Outcome {
    Missing, // a run-time error 445, "Object doesn't support this action"
    Prints,  // runs, and prints `prints` (where the server prints something else)
    Refused, // the parser refuses the script: the marker never appears
    Crashes, // the engine process crashes (at once: scripts/test-wine turns the debugger off)
};

struct Gap {
    const char* name;
    const char* code;
    Outcome outcome;
    const char* prints = "";
};

std::ostream& operator<<(std::ostream& os, const Gap& g) {
    return os << g.name;
}

class EngineGap : public ::testing::TestWithParam<Gap> {};

TEST_P(EngineGap, IsStillThere) {
    VORN_REQUIRE_VBSCRIPT();
    const Gap& g = GetParam();
    QString script = "WScript.Echo \"marker\"\r\n";
    if (g.outcome == Outcome::Missing)
        script += "On Error Resume Next\r\n";
    script += QString::fromUtf8(g.code).replace("\n", "\r\n") + "\r\n";
    if (g.outcome == Outcome::Missing)
        script += "WScript.Echo \"error \" & Err.Number\r\n";
    const auto r = asptier::detail::runEngine(script, testenv::tempDir("vorn-gap"), 60);
    const QString out = QString(r.out).remove('\r');
    switch (g.outcome) {
    case Outcome::Missing:
        EXPECT_EQ(out.toStdString(), "marker\nerror 445\n");
        break;
    case Outcome::Prints:
        EXPECT_EQ(out.toStdString(), std::string("marker\n") + g.prints + "\n");
        break;
    case Outcome::Refused:
        EXPECT_EQ(out.toStdString(), "");
        break;
    case Outcome::Crashes:
        EXPECT_THAT((r.out + r.err).toStdString(), ::testing::HasSubstr("Unhandled"));
        break;
    }
}

// The server's answer is in the comment where the engine prints another.
INSTANTIATE_TEST_SUITE_P(
    Wine, EngineGap,
    ::testing::Values(
        Gap{"Execute", "Execute \"x = 1\"", Outcome::Missing},
        Gap{"Eval", "x = Eval(\"1 + 1\")", Outcome::Missing},
        Gap{"Escape", "x = Escape(\"a b\")", Outcome::Missing},
        Gap{"Unescape", "x = Unescape(\"%41\")", Outcome::Missing},
        Gap{"Join", "x = Join(Array(\"a\", \"b\"), \",\")", Outcome::Missing},
        Gap{"DatePart", "x = DatePart(\"yyyy\", Now)", Outcome::Missing},
        Gap{"DateDiff", "x = DateDiff(\"d\", #1/1/2020#, #1/3/2020#)", Outcome::Missing},
        Gap{"DateValue", "x = DateValue(\"1/2/2020\")", Outcome::Missing},
        Gap{"TimeValue", "x = TimeValue(\"10:00\")", Outcome::Missing},
        Gap{"Filter", "x = Filter(Array(\"a\", \"b\"), \"a\")", Outcome::Missing},
        Gap{"ChrW", "x = ChrW(8364)", Outcome::Missing},
        Gap{"AscW", "x = AscW(\"A\")", Outcome::Missing},
        Gap{"LenB", "x = LenB(\"ab\")", Outcome::Missing},
        Gap{"MidB", "x = MidB(\"ab\", 1, 1)", Outcome::Missing},
        Gap{"ChrB", "x = ChrB(65)", Outcome::Missing},
        Gap{"AscB", "x = AscB(\"A\")", Outcome::Missing},
        Gap{"GetRef", "Set x = GetRef(\"F\")", Outcome::Missing},
        // Server: 2 (halves to even) and 1.23.
        Gap{"RoundHalvesUp", "WScript.Echo Round(2.5) & \" \" & Round(3.5)", Outcome::Prints,
            "3 4"},
        Gap{"RoundIgnoresDigits", "WScript.Echo Round(1.234, 2)", Outcome::Prints, "1"},
        // Server: True.
        Gap{"IsDateIso", "WScript.Echo \"\" & IsDate(\"2020-01-02\")", Outcome::Prints, "False"},
        // Server: b.
        Gap{"IndexOfCallResult", "WScript.Echo \"[\" & Split(\"a,b\", \",\")(1) & \"]\"",
            Outcome::Prints, "[]"},
        // Server: 4 (Trim takes blanks alone).
        Gap{"TrimTakesLineBreaksAndTabs", "WScript.Echo Len(Trim(vbCrLf & vbTab & \"a\" & vbLf))",
            Outcome::Prints, "1"},
        // convertPage moves the statement to its own line for each of these.
        Gap{"OneLineElseIf", "If x = 1 Then\nx = 2\nElseIf x = 3 Then x = 4\nEnd If",
            Outcome::Refused},
        Gap{"ElseIfThenColon", "If x = 1 Then\nx = 2\nElseIf x = 3 Then : x = 4\nEnd If",
            Outcome::Refused},
        Gap{"ElseColon", "If x = 1 Then\nx = 2\nElse : x = 4\nEnd If", Outcome::Refused},
        // convertPage brackets the whole argument: f ((a) & b).
        Gap{"BracketedFirstArgument", "WScript.Echo (\"a\") & \"b\"", Outcome::Refused},
        // convertPage turns "Dim b()" into "Dim b".
        Gap{"ReDimOfEmptyBrackets", "Dim b()\nReDim b(3)", Outcome::Crashes},
        // The stubs never ask TypeName of an object.
        Gap{"TypeNameOfNothing", "x = TypeName(Nothing)", Outcome::Crashes}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
