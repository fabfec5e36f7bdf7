#include <QApplication>

#include "app_delegate.h"
#include "main_app_window.h"

int main(int argc, char** argv) {
  // Embedded web pages share their rendering contexts with the application's.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setOrganizationName(QStringLiteral("Quorvane"));

  AppDelegate delegate;
  // The app shows the window once it has taken the single-instance lock.
  MainAppWindow window;
  return QApplication::exec();
}
