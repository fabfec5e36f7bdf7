/*
 * Builds the main window, gives it a Quit shortcut, and runs the app's entry inside the
 * constructor, so the entry must return before the caller can go on to the event loop.
 */
#include "main_app_window.h"

#include <QAction>
#include <QApplication>

#include "shell/app_main.h"

MainAppWindow::MainAppWindow(AppEntry entry, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Quorvane"));
  resize(kDefaultWidth, kDefaultHeight);

  // The application menu's Quit asks the platform to terminate, which the delegate answers.
  auto* quit = new QAction(this);
  quit->setShortcut(QKeySequence::Quit);
  quit->setShortcutContext(Qt::ApplicationShortcut);
  connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit);
  // A shortcut works only once its action belongs to a widget.
  addAction(quit);

  awakeFromNib(entry);
}

MainAppWindow::AppEntry MainAppWindow::defaultEntry() {
  return [](QWidget& view) { appMain(view); };
}

void MainAppWindow::awakeFromNib(const AppEntry& entry) {
  auto* view = new QWidget;
  const QRect frame = geometry();
  setCentralWidget(view);
  setGeometry(frame);
  view->setAutoFillBackground(true);
  view->setBackgroundRole(QPalette::Window);
  // An empty entry would throw here.
  entry(*view);
}
