#include "panel/panel_text.h"

QString panelText(const char* key, const QString& english) {
  Q_UNUSED(key);
  return english;
}
