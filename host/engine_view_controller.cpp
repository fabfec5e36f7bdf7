#include "engine_view_controller.h"

#include "shell/app_main.h"

EngineViewController::EngineViewController(QWidget* parent)
    : QWidget(parent), registry_(link_.host(), link_) {
  QMetaObject::invokeMethod(
      this, [this] { appMain(link_.app(), *this); }, Qt::QueuedConnection);
}

EngineViewController::~EngineViewController() {
  // The app's objects go before the engine they talk through.
  while (!children().isEmpty()) delete children().constLast();
}
