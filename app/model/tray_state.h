#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "model/brightness.h"
#include "model/group.h"
#include "model/mode.h"
#include "base/record.h"

// The inputs of the tray menu.
struct TrayState {
  Mode mode = Mode::rule;
  int port = 0;
  bool autoLaunch = false;
  bool systemProxy = false;
  // The stored TUN switch, not whether TUN is really on.
  bool tunEnable = false;
  bool isStart = false;
  std::optional<QString> locale;
  Brightness brightness = Brightness::dark;
  QList<Group> groups;
  QMap<QString, QString> selectedMap;
  bool showTrayTitle = false;

  QUORVANE_RECORD(TrayState, mode, port, autoLaunch, systemProxy, tunEnable, isStart, locale,
                  brightness, groups, selectedMap, showTrayTitle)
};
