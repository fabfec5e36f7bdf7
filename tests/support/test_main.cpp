#include <gmock/gmock.h>
#include <QApplication>
#include <QStandardPaths>
#include <cstdio>
#include <optional>

#include "xvfb_server.h"

// Every suite runs inside a QApplication with QStandardPaths in test mode, so no test touches
// the real home, and with GLib's memory settings backend, so that no switch of the system proxy
// reaches the desktop's settings (tests of that layer point gsettings at a keyfile of their own).
// Suites of widgets in a real window (QUORVANE_TEST_DISPLAY=xvfb, set by quorvane_window_test) get
// an X server of their own and the xcb platform; the others run offscreen unless QT_QPA_PLATFORM
// says otherwise.
int main(int argc, char** argv) {
  std::optional<XvfbServer> display;
  if (qgetenv("QUORVANE_TEST_DISPLAY") == "xvfb") {
    display.emplace();
    if (!display->start()) {
      std::fprintf(stderr, "Xvfb could not be started\n");
      return 1;
    }
    qputenv("DISPLAY", display->display());
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QStandardPaths::setTestModeEnabled(true);
  qputenv("GSETTINGS_BACKEND", "memory");
  int result = 0;
  {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorvaneTests"));
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    testing::InitGoogleMock(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  return result;
}
