#include <QApplication>

#include "app_delegate.h"
#include "main_app_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setOrganizationName(QStringLiteral("Quorvane"));

  AppDelegate delegate;
  MainAppWindow window;
  window.show();
  return QApplication::exec();
}
