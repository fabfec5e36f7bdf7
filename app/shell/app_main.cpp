#include "shell/app_main.h"

#include <QWidget>

#include "shell/app_composition.h"

void appMain(QWidget& view) {
  auto* app = new AppComposition(view);
  auto start = app->start();
}
