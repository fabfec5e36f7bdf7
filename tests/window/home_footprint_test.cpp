#include <gtest/gtest.h>

#include <QFile>

#include "app_window_fixture.h"
#include "shell/app_root.h"

namespace {

QByteArray processMaps() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// Home needs neither the script engine, the code editor nor the web engine: the assembled app
// shows it without loading them or the libraries they bring.
TEST_F(AppWindowTest, HomeHoldsNoneOfTheModulesLoadedOnFirstUse) {
  openHome();
  const QByteArray maps = processMaps();
  for (const char* library :
       {"quorvane-script.so", "libQt6Qml.so", "quorvane-code-editor.so", "libqscintilla2",
        "libQt6PrintSupport.so", "quorvane-web.so", "libQt6WebEngineCore.so"})
    EXPECT_FALSE(maps.contains(library)) << library;
}

}  // namespace
