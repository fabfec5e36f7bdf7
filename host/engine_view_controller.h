#pragma once

#include <QWidget>

#include "platform/messenger_link.h"
#include "platform/plugin_registry.h"

// The UI engine's view in the main window. It brings its own engine: the messenger between the
// host and the app, and the plugin registry on the host's end. Once the event loop runs, the
// engine starts the app's main in this view, so everything the window's set-up installs is in
// place before the app runs.
class EngineViewController : public QWidget {
 public:
  explicit EngineViewController(QWidget* parent = nullptr);
  ~EngineViewController() override;

  BinaryMessenger& messenger() { return link_.host(); }
  PluginRegistry& pluginRegistry() { return registry_; }

 private:
  MessengerLink link_;
  PluginRegistry registry_;
};
