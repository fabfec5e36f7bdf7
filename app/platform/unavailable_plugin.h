#pragma once

#include <QString>

#include "platform/plugin_registrar.h"

// A platform service that has no implementation on this system: its channel answers every
// call with the not-implemented answer.
class UnavailablePlugin {
 public:
  UnavailablePlugin(PluginRegistrar& registrar, const QString& channel);

  static void registerWith(PluginRegistrar& registrar, const QString& channel);
};
