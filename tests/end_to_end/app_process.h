#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// The environment of a Quorvane process whose files all live under `home`: on the X display
// named, or offscreen when none is.
QProcessEnvironment appEnvironment(const QString& home, const QString& display = {});

// The support directory such a process uses under `home`.
QString appSupportPath(const QString& home);

// Ends the process when it still runs (a test's tear-down).
void killIfRunning(QProcess& app);

// Waits for the process to end; its exit code, or -1 when it did not end normally in time.
int exitCodeOf(QProcess& app);
