#include "main_app_window.h"

#include <QAction>
#include <QApplication>

#include "engine_view_controller.h"
#include "generated_plugin_registrant.h"
#include "platform/login_item_channel.h"

MainAppWindow::MainAppWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Quorvane"));
  resize(kDefaultWidth, kDefaultHeight);

  // The application menu's Quit asks the platform to terminate, which the delegate answers.
  auto* quit = new QAction(this);
  quit->setShortcut(QKeySequence::Quit);
  quit->setShortcutContext(Qt::ApplicationShortcut);
  connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit);
  addAction(quit);

  awakeFromNib();
}

void MainAppWindow::awakeFromNib() {
  auto* viewController = new EngineViewController;
  const QRect frame = geometry();
  setCentralWidget(viewController);
  setGeometry(frame);
  viewController->setAutoFillBackground(true);
  viewController->setBackgroundRole(QPalette::Window);

  LoginItemChannel::serve(viewController->messenger());
  RegisterGeneratedPlugins(viewController->pluginRegistry());
}
