/*
 * Finds or makes the registrar of a key by linear search; the vector's order is the order of first
 * requests.
 */
#include "platform/plugin_registry.h"

PluginRegistry::PluginRegistry(BinaryMessenger& messenger, QObject& owner)
    : messenger_(messenger), owner_(owner) {}

PluginRegistrar& PluginRegistry::registrarForPlugin(const QString& key) {
  for (const std::unique_ptr<PluginRegistrar>& registrar : registrars_)
    if (registrar->key() == key) return *registrar;
  // Each registrar is its own heap object, so references handed out earlier survive the vector's
  // growth.
  return *registrars_.emplace_back(std::make_unique<PluginRegistrar>(key, messenger_, owner_));
}

QStringList PluginRegistry::pluginKeys() const {
  QStringList keys;
  for (const std::unique_ptr<PluginRegistrar>& registrar : registrars_)
    keys.append(registrar->key());
  return keys;
}
