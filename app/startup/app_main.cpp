#include "startup/app_main.h"

#include <QApplication>
#include <QMainWindow>

int appMain(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setOrganizationName(QStringLiteral("Quorvane"));

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Quorvane"));
  window.resize(750, 600);
  window.show();
  QApplication::exec();
  return 0;
}
