#include "support/ProcessWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace testenv {

void ownProcessGroup(QProcess& p) {
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
}

int hangSeconds(int cpuSeconds) {
    return std::max(10 * cpuSeconds, 600);
}

GroupUse groupUse(qint64 group) {
    static const double ticks = double(::sysconf(_SC_CLK_TCK));
    GroupUse use;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& pid : pids) {
        if (pid.isEmpty() || !pid[0].isDigit())
            continue;
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        // "pid (name) state ppid pgrp ...": the name may hold blanks and
        // brackets, the fields after its last bracket do not.
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0)
            continue;
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        // From the state on: state 0, ppid 1, pgrp 2, ..., utime 11, stime 12.
        if (fields.size() < 13 || fields[2].toLongLong() != group || fields[0] == "Z")
            continue;
        ++use.processes;
        use.cpuSeconds += double(fields[11].toLongLong() + fields[12].toLongLong()) / ticks;
    }
    return use;
}

bool waitForWork(QProcess& p, int cpuSeconds) {
    QElapsedTimer clock;
    clock.start();
    const qint64 group = p.processId();
    while (!p.waitForFinished(1000)) {
        if (p.state() == QProcess::NotRunning)
            return true;
        if (groupUse(group).cpuSeconds > cpuSeconds ||
            clock.elapsed() > hangSeconds(cpuSeconds) * 1000LL) {
            // The group's leader has not been reaped: the group is still ours.
            if (group > 0)
                ::kill(-pid_t(group), SIGKILL);
            p.kill();
            p.waitForFinished(5000);
            return false;
        }
    }
    return true;
}

} // namespace testenv
