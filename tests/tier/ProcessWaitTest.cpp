// Waiting for a program by the work it does: one that waits without working
// outlasts a work limit shorter than its wait, as a run does that waits for
// its turn on a busy machine; one that works past its limit is stopped with
// every process it started.
#include "support/ProcessWait.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProcessWait, CountsWorkNotTheClock) {
    struct Case {
        const char* name;
        const char* script; // for sh -c
        bool ends;          // by itself, within the limit of one second of work
    };
    const std::vector<Case> cases = {
        {"waits without working", "sleep 3", true},
        {"works past its limit", "while :; do :; done", false},
        {"starts a process that works past the limit", "sh -c 'while :; do :; done' & wait", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess p;
        testenv::ownProcessGroup(p);
        p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromLatin1(c.script)});
        ASSERT_TRUE(p.waitForStarted());
        const qint64 group = p.processId();
        EXPECT_EQ(testenv::waitForWork(p, 1), c.ends);
        EXPECT_EQ(p.state(), QProcess::NotRunning);
        EXPECT_EQ(testenv::groupUse(group).processes, 0);
    }
}

} // namespace
