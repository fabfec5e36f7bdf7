/*
 * Points a Quorvane process at files under one test home and offers two ways to see it end: by
 * force, or by a wait that gives up.
 */
#include "app_process.h"

#include "test_support.h"

QProcessEnvironment appEnvironment(const QString& home, const QString& display) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (display.isEmpty()) {
    environment.insert("QT_QPA_PLATFORM", "offscreen");
  } else {
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
  }
  environment.insert("HOME", home);
  environment.insert("XDG_CONFIG_HOME", home + "/config");
  environment.insert("XDG_DATA_HOME", home + "/data");
  environment.insert("XDG_CACHE_HOME", home + "/cache");
  return environment;
}

QString appSupportPath(const QString& home) {
  // Follows from XDG_DATA_HOME being home + "/data" above.
  return home + QStringLiteral("/data/Quorvane/Quorvane");
}

void killIfRunning(QProcess& app) {
  if (app.state() == QProcess::NotRunning) return;
  app.kill();
  app.waitForFinished();
}

int exitCodeOf(QProcess& app) {
  // A crash and a run past 20 seconds both give -1.
  if (!waitUntil([&] { return app.state() == QProcess::NotRunning; }, 20s)) return -1;
  return app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
}
