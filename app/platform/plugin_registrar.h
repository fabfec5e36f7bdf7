#pragma once

#include <QObject>
#include <QString>

#include "platform/binary_messenger.h"

// What a platform service gets from the plugin registry: the host's end of the engine's
// messenger to install its channels on, and the owner its objects live under (the engine).
class PluginRegistrar {
 public:
  PluginRegistrar(QString key, BinaryMessenger& messenger, QObject& owner)
      : key_(std::move(key)), messenger_(messenger), owner_(owner) {}

  const QString& key() const { return key_; }
  BinaryMessenger& messenger() const { return messenger_; }
  QObject& owner() const { return owner_; }

 private:
  QString key_;
  BinaryMessenger& messenger_;
  QObject& owner_;
};
