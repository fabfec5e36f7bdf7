#include <QApplication>
#include <QStandardPaths>
#include <gmock/gmock.h>

// Every suite runs inside a QApplication on the offscreen platform, with QStandardPaths in
// test mode so no test touches the real home.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QuorvaneTests"));
  QApplication::setOrganizationName(QStringLiteral("Quorvane"));
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
