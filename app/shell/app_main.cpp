#include "shell/app_main.h"

#include <QCoreApplication>
#include <QWidget>

#include "pages/support/chat_url_schemes.h"
#include "shell/app_composition.h"

void appMain(QWidget& view) {
  auto* app = new AppComposition(view);
  auto start = app->start();
}

void prepareAppProcess() {
  registerChatUrlSchemes();
  // Embedded web pages share their rendering contexts with the application's.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
