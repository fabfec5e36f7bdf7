/*
 * Starts the composition's coroutine and returns at its first suspension; the event loop carries
 * the rest.
 */
#include "shell/app_main.h"

#include <QWidget>

#include "pages/support/chat_url_schemes.h"
#include "platform/allocator_tuning.h"
#include "shell/app_composition.h"

void appMain(QWidget& view) {
  // Dropping the task when this function returns does not stop the coroutine.
  auto* app = new AppComposition(view);
  auto start = app->start();
}

void prepareAppProcess() {
  tuneAllocator();
  registerChatUrlSchemes();
}
