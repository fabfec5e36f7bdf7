#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/binary_messenger.h"
#include "platform/plugin_registrar.h"

// Hands out one registrar per key, all on the same messenger and owner; the registry keeps
// them, so a caller holds no reference of its own.
class PluginRegistry {
 public:
  PluginRegistry(BinaryMessenger& messenger, QObject& owner);

  // The registrar of the key; the same one on every request for that key.
  PluginRegistrar& registrarForPlugin(const QString& key);

  // The keys asked for so far, in the order of their first request.
  QStringList pluginKeys() const;

 private:
  BinaryMessenger& messenger_;
  QObject& owner_;
  std::vector<std::unique_ptr<PluginRegistrar>> registrars_;
};
