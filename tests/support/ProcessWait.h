#pragma once
// Waiting for the programs the tests start (wine's script engine, node,
// chromium) by the work they do rather than by the clock. On a machine busy
// with other tests a program gets a share of a core, and a limit in seconds
// of the clock fails runs that merely wait for their turn. Here the limit
// counts the CPU time of the program and of every process it starts (they
// share the process group it is put in), so a run stops when its own work
// passes the limit, however busy the machine is; a program that hangs
// without working stops at a far later limit of the clock. A run that stops
// ends with its whole group (wine's script host and chromium's helpers are
// processes of their own).

#include <QProcess>

namespace testenv {

// Puts the process into a process group of its own when it starts; call
// before start().
void ownProcessGroup(QProcess& p);

// How long a process that hangs without working is waited for: the clock's
// limit for a work limit of `cpuSeconds`.
int hangSeconds(int cpuSeconds);

// Waits for a process started after ownProcessGroup() to end. False when
// its group used more than `cpuSeconds` of CPU time, or hangSeconds() of the
// clock passed, first; the whole group is then ended (and the process
// reaped).
bool waitForWork(QProcess& p, int cpuSeconds);

// What the processes of a group that have not ended use now.
struct GroupUse {
    int processes = 0;
    double cpuSeconds = 0; // the CPU time they have used so far
};
GroupUse groupUse(qint64 group);

} // namespace testenv
