/*
 * Fetches a registrar from the registry for each plugin key and hands it to the class that answers
 * for that plugin. Nearly all keys get an UnavailablePlugin with the plugin's channel name; the
 * window extension has a class of its own.
 */
#include "generated_plugin_registrant.h"

#include "platform/unavailable_plugin.h"
#include "platform/window_extension.h"

namespace {

// The key selects the registrar and the channel is handed to the plugin; both are read as Latin-1,
// so other characters would be garbled.
void registerUnavailable(PluginRegistry& registry, const char* key, const char* channel) {
  UnavailablePlugin::registerWith(registry.registrarForPlugin(QString::fromLatin1(key)),
                                  QString::fromLatin1(channel));
}

}  // namespace

void RegisterGeneratedPlugins(PluginRegistry& registry) {
  registerUnavailable(registry, "NetworkConnectivityPlugin", "quorvane/network_connectivity");
  registerUnavailable(registry, "DeviceFactsPlugin", "quorvane/device_facts");
  registerUnavailable(registry, "SystemColoursPlugin", "quorvane/system_colours");
  registerUnavailable(registry, "OpenSaveDialogPlugin", "quorvane/open_save_dialog");
  registerUnavailable(registry, "FileDialogPlugin", "quorvane/file_dialog");
  // The web view's plugin object is made from its registrar and dropped at once.
  UnavailablePlugin(registry.registrarForPlugin(QStringLiteral("EmbeddedWebViewPlugin")),
                    QStringLiteral("quorvane/embedded_web_view"));
  registerUnavailable(registry, "ScriptEnginePlugin", "quorvane/script_engine");
  registerUnavailable(registry, "PackageDetailsPlugin", "quorvane/package_details");
  registerUnavailable(registry, "AppDirectoriesPlugin", "quorvane/app_directories");
  registerUnavailable(registry, "DisplaysPlugin", "quorvane/displays");
  registerUnavailable(registry, "PreferenceStorePlugin", "quorvane/preference_store");
  registerUnavailable(registry, "SqliteChannelPlugin", "quorvane/sqlite_channel");
  // The database library is used in-process by the app: its registrar is fetched and dropped.
  registry.registrarForPlugin(QStringLiteral("SqliteLibraryPlugin"));
  registerUnavailable(registry, "TrayPlugin", "quorvane/tray");
  registerUnavailable(registry, "UrlOpenerPlugin", "quorvane/url_opener");
  // No channel name is passed here, unlike the entries around it. AppDelegate asks
  // WindowExtension::sharedInstance for this service and ends the event loop itself when it gets
  // null.
  WindowExtension::registerWith(
      registry.registrarForPlugin(QStringLiteral("WindowExtensionPlugin")));
  registerUnavailable(registry, "WindowManagementPlugin", "quorvane/window_management");
}
