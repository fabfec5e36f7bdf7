#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/gnome_proxy_values.h"
#include "core/kept_gnome_proxy.h"
#include "core/system_proxy.h"

class PreferencesStore;
class SystemTools;

// GNOME's proxy settings (the org.gnome.system.proxy schema, shared by the desktops built on
// GNOME's settings), through gsettings. Switching on sets the manual mode with HTTP, HTTPS and
// SOCKS at 127.0.0.1:port and the bypass list as the ignored hosts; a switch that does not take
// puts back what it changed. Before anything changes, the user's own values of those keys are
// kept in the preference store, so that switching off, in this run or after a crash in a later
// one at another port, gives back what the user had. Keys that are no longer the app's are left
// alone.
class GsettingsSystemProxy : public SystemProxy {
 public:
  static constexpr const char* kOriginalKey = "system_proxy_original_gnome";
  static constexpr const char* kProgram = "gsettings";

  GsettingsSystemProxy(SystemTools& tools, PreferencesStore& preferences);

  // Whether gsettings runs and knows the schema.
  static QCoro::Task<bool> isAvailable(const SystemTools& tools);

  QCoro::Task<bool> setSystemProxy(int port, QStringList bypassDomains) override;
  QCoro::Task<bool> clearSystemProxy(int port) override;

  // One key of the schema (the table of them is in the source).
  struct GnomeKey;

 private:
  // One key's new value; none resets it to the schema's default.
  struct KeyWrite {
    const GnomeKey* key = nullptr;
    std::optional<QString> value;
  };

  // Every key's value now, or with schemaDefaults the schema's defaults; none when gsettings
  // failed.
  QCoro::Task<std::optional<GnomeProxyValues>> readValues(bool schemaDefaults);
  QCoro::Task<std::optional<GnomeProxyValues>> defaults();
  // One run after another (runs side by side could overwrite each other's file), up to the first
  // that fails; gives the number that succeeded.
  QCoro::Task<qsizetype> write(QList<KeyWrite> writes);
  // Writes and checks that the values took; when they did not, puts back the values from before
  // for the keys written, so that a switch either takes or changes nothing.
  QCoro::Task<bool> apply(QList<KeyWrite> writes, GnomeProxyValues before,
                          GnomeProxyValues schemaDefaults);
  // Whether every write reads back as written.
  QCoro::Task<bool> holds(QList<KeyWrite> writes, GnomeProxyValues schemaDefaults);
  std::optional<KeptGnomeProxy> kept() const;
  QCoro::Task<bool> storeKept(std::optional<KeptGnomeProxy> kept);
  void reportFailure(const QString& text);

  SystemTools& tools_;
  PreferencesStore& preferences_;
  std::optional<GnomeProxyValues> defaults_;
  QString lastFailure_;
};
