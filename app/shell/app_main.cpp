#include "shell/app_main.h"

#include <QWidget>

#include "pages/support/chat_url_schemes.h"
#include "shell/app_composition.h"

void appMain(QWidget& view) {
  auto* app = new AppComposition(view);
  auto start = app->start();
}

void prepareAppProcess() { registerChatUrlSchemes(); }
