#include "core/gsettings_system_proxy.h"

#include <array>
#include <vector>

#include "base/app_logger.h"
#include "core/private/gvariant_text.h"
#include "core/private/kept_settings.h"
#include "platform/preferences_store.h"
#include "platform/system_tools.h"

struct GsettingsSystemProxy::GnomeKey {
  const char* schema;
  const char* name;
  std::optional<QString> GnomeProxyValues::*field;
};

namespace {

using GnomeKey = GsettingsSystemProxy::GnomeKey;

constexpr std::chrono::milliseconds kRunTimeout = 5s;
const QString kGsettings = QString::fromLatin1(GsettingsSystemProxy::kProgram);
const QString kLoopback = QStringLiteral("127.0.0.1");

constexpr GnomeKey kMode{"org.gnome.system.proxy", "mode", &GnomeProxyValues::mode};
constexpr GnomeKey kIgnoreHosts{"org.gnome.system.proxy", "ignore-hosts",
                                &GnomeProxyValues::ignoreHosts};

struct ProxyKind {
  GnomeKey host;
  GnomeKey port;
};

constexpr ProxyKind kProxyKinds[] = {
    {{"org.gnome.system.proxy.http", "host", &GnomeProxyValues::httpHost},
     {"org.gnome.system.proxy.http", "port", &GnomeProxyValues::httpPort}},
    {{"org.gnome.system.proxy.https", "host", &GnomeProxyValues::httpsHost},
     {"org.gnome.system.proxy.https", "port", &GnomeProxyValues::httpsPort}},
    {{"org.gnome.system.proxy.socks", "host", &GnomeProxyValues::socksHost},
     {"org.gnome.system.proxy.socks", "port", &GnomeProxyValues::socksPort}},
};

// Switching on writes in this order, the mode last, so that no program sees the manual mode with
// half of the app's settings; switching off writes in the reverse order.
constexpr std::array<const GnomeKey*, 8> kSwitchOnOrder = {
    &kProxyKinds[0].host, &kProxyKinds[0].port, &kProxyKinds[1].host, &kProxyKinds[1].port,
    &kProxyKinds[2].host, &kProxyKinds[2].port, &kIgnoreHosts,        &kMode};

QString textOf(const GnomeProxyValues& values, const GnomeKey& key) {
  return (values.*key.field).value_or(QString());
}

// The ports at which the app's own settings are recognised.
QList<int> appPorts(int port, const std::optional<KeptGnomeProxy>& kept) {
  QList<int> ports{port};
  if (kept && kept->appPort != port) ports.append(kept->appPort);
  return ports;
}

// The keys that hold the app's settings: host and port of each proxy at 127.0.0.1 on one of the
// ports, and with any of them the ignored hosts and a manual mode.
QList<const GnomeKey*> appsKeys(const GnomeProxyValues& current, const QList<int>& ports) {
  QList<const GnomeKey*> keys;
  for (const ProxyKind& kind : kProxyKinds) {
    const bool own = parseGVariantString(textOf(current, kind.host)) == kLoopback &&
                     ports.contains(textOf(current, kind.port).trimmed().toInt());
    if (own) keys.append({&kind.host, &kind.port});
  }
  if (keys.isEmpty()) return keys;
  keys.append(&kIgnoreHosts);
  if (parseGVariantString(textOf(current, kMode)) == QLatin1String("manual")) keys.append(&kMode);
  return keys;
}

// What to keep before switching on: every key's value now, except the app's own, for which the
// earlier record holds the user's (or, without one, the default).
KeptGnomeProxy keptBeforeSwitchingOn(const std::optional<KeptGnomeProxy>& earlier,
                                     const GnomeProxyValues& current,
                                     const GnomeProxyValues& defaults, int port) {
  const QList<const GnomeKey*> own = appsKeys(current, appPorts(port, earlier));
  KeptGnomeProxy kept;
  kept.appPort = port;
  for (const GnomeKey* key : kSwitchOnOrder) {
    std::optional<QString>& value = kept.values.*key->field;
    if (own.contains(key))
      value = earlier ? earlier->values.*key->field : std::nullopt;
    else if (current.*key->field != defaults.*key->field)
      value = current.*key->field;
  }
  return kept;
}

QString targetOf(const GnomeKey* key, int port, const QStringList& bypassDomains) {
  if (key == &kMode) return gvariantString(QStringLiteral("manual"));
  if (key == &kIgnoreHosts) return gvariantStringList(bypassDomains);
  for (const ProxyKind& kind : kProxyKinds)
    if (key == &kind.port) return QString::number(port);
  return gvariantString(kLoopback);
}

// "http host", "mode": the key within the proxy settings (a dotted schema name would read as a
// host name to the log's masking).
QString keyName(const GnomeKey* key) {
  const QString schema = QString::fromLatin1(key->schema).mid(qstrlen(kMode.schema) + 1);
  return (schema.isEmpty() ? QString() : schema + u' ') + QString::fromLatin1(key->name);
}

QString failureOf(const QString& what, const ToolResult& result) {
  if (!result.started) return what + QStringLiteral(": gsettings could not be run");
  if (result.timedOut) return what + QStringLiteral(": gsettings did not answer");
  const QString detail = QString::fromUtf8(result.standardError).trimmed();
  return what + QStringLiteral(": ") +
         (detail.isEmpty() ? QStringLiteral("exit code %1").arg(result.exitCode) : detail);
}

}  // namespace

GsettingsSystemProxy::GsettingsSystemProxy(SystemTools& tools, PreferencesStore& preferences)
    : tools_(tools), preferences_(preferences) {}

QCoro::Task<bool> GsettingsSystemProxy::isAvailable(const SystemTools& tools) {
  if (!tools.isAvailable(kGsettings)) co_return false;
  const QStringList arguments{QStringLiteral("writable"), QString::fromLatin1(kMode.schema),
                              QString::fromLatin1(kMode.name)};
  const ToolResult result = co_await tools.run(kGsettings, arguments, kRunTimeout);
  co_return result.succeeded();
}

QCoro::Task<std::optional<GnomeProxyValues>> GsettingsSystemProxy::readValues(bool schemaDefaults) {
  // The memory backend starts empty, so it answers with the schema's defaults.
  QHash<QString, QString> environment;
  if (schemaDefaults)
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
  std::vector<QCoro::Task<ToolResult>> started;
  for (const GnomeKey* key : kSwitchOnOrder) {
    const QStringList arguments{QStringLiteral("get"), QString::fromLatin1(key->schema),
                                QString::fromLatin1(key->name)};
    started.push_back(tools_.run(kGsettings, arguments, kRunTimeout, environment));
  }
  GnomeProxyValues values;
  std::optional<QString> failure;
  for (size_t i = 0; i < started.size(); ++i) {
    const ToolResult result = co_await started[i];
    if (!result.succeeded()) {
      if (!failure)
        failure = failureOf(QStringLiteral("reading ") + keyName(kSwitchOnOrder[i]), result);
      continue;
    }
    values.*kSwitchOnOrder[i]->field = QString::fromUtf8(result.standardOutput).trimmed();
  }
  if (failure) {
    reportFailure(*failure);
    co_return std::nullopt;
  }
  co_return values;
}

QCoro::Task<std::optional<GnomeProxyValues>> GsettingsSystemProxy::defaults() {
  if (!defaults_) defaults_ = co_await readValues(true);
  const std::optional<GnomeProxyValues> values = defaults_;
  co_return values;
}

QCoro::Task<qsizetype> GsettingsSystemProxy::write(QList<KeyWrite> writes) {
  qsizetype done = 0;
  for (const KeyWrite& write : writes) {
    QStringList arguments{write.value ? QStringLiteral("set") : QStringLiteral("reset"),
                          QString::fromLatin1(write.key->schema),
                          QString::fromLatin1(write.key->name)};
    if (write.value) arguments.append(*write.value);
    const ToolResult result = co_await tools_.run(kGsettings, arguments, kRunTimeout);
    if (!result.succeeded()) {
      reportFailure(failureOf(QStringLiteral("writing ") + keyName(write.key), result));
      break;
    }
    ++done;
  }
  co_return done;
}

QCoro::Task<bool> GsettingsSystemProxy::apply(QList<KeyWrite> writes, GnomeProxyValues before,
                                              GnomeProxyValues schemaDefaults) {
  const qsizetype done = co_await write(writes);
  if (done == writes.size() && co_await holds(writes, schemaDefaults)) co_return true;
  QList<KeyWrite> undo;
  for (qsizetype i = done - 1; i >= 0; --i) {
    const GnomeKey* key = writes[i].key;
    const std::optional<QString>& value = before.*key->field;
    undo.append({key, value == schemaDefaults.*key->field ? std::nullopt : value});
  }
  co_await write(undo);
  co_return false;
}

QCoro::Task<bool> GsettingsSystemProxy::holds(QList<KeyWrite> writes,
                                              GnomeProxyValues schemaDefaults) {
  const std::optional<GnomeProxyValues> now = co_await readValues(false);
  if (!now) co_return false;
  for (const KeyWrite& write : writes) {
    const QString expected = write.value ? *write.value : textOf(schemaDefaults, *write.key);
    if (!sameGVariantValue(textOf(*now, *write.key), expected)) {
      // gsettings can succeed without a lasting change (no settings service, memory backend).
      reportFailure(keyName(write.key) + QStringLiteral(" did not keep the value written"));
      co_return false;
    }
  }
  co_return true;
}

std::optional<KeptGnomeProxy> GsettingsSystemProxy::kept() const {
  return readKeptSettings<KeptGnomeProxy>(preferences_, QString::fromLatin1(kOriginalKey));
}

QCoro::Task<bool> GsettingsSystemProxy::storeKept(std::optional<KeptGnomeProxy> kept) {
  return storeKeptSettings(preferences_, QString::fromLatin1(kOriginalKey), std::move(kept));
}

void GsettingsSystemProxy::reportFailure(const QString& text) {
  // The guard retries every few seconds: a failure that stays is logged once.
  if (text == lastFailure_) return;
  lastFailure_ = text;
  appLog(QStringLiteral("system proxy: ") + text, LogLevel::warning);
}

QCoro::Task<bool> GsettingsSystemProxy::setSystemProxy(int port, QStringList bypassDomains) {
  const std::optional<GnomeProxyValues> current = co_await readValues(false);
  if (!current) co_return false;
  const std::optional<GnomeProxyValues> schemaDefaults = co_await defaults();
  if (!schemaDefaults) co_return false;
  const std::optional<KeptGnomeProxy> earlier = kept();
  const KeptGnomeProxy next = keptBeforeSwitchingOn(earlier, *current, *schemaDefaults, port);
  // Nothing changes unless the user's own settings are safely kept first.
  if (next != earlier) {
    const bool stored = co_await storeKept(next);
    if (!stored) co_return false;
  }

  QList<KeyWrite> writes;
  for (const GnomeKey* key : kSwitchOnOrder) {
    const QString target = targetOf(key, port, bypassDomains);
    if (!sameGVariantValue(textOf(*current, *key), target)) writes.append({key, target});
  }
  if (writes.isEmpty()) {
    lastFailure_.clear();
    co_return true;
  }
  // A switch that does not take leaves the settings as they were before it.
  const bool took = co_await apply(writes, *current, *schemaDefaults);
  if (took) lastFailure_.clear();
  co_return took;
}

QCoro::Task<bool> GsettingsSystemProxy::clearSystemProxy(int port) {
  const std::optional<GnomeProxyValues> current = co_await readValues(false);
  if (!current) co_return false;
  const std::optional<GnomeProxyValues> schemaDefaults = co_await defaults();
  if (!schemaDefaults) co_return false;
  const std::optional<KeptGnomeProxy> earlier = kept();
  const QList<const GnomeKey*> own = appsKeys(*current, appPorts(port, earlier));

  QList<KeyWrite> writes;
  for (auto key = kSwitchOnOrder.crbegin(); key != kSwitchOnOrder.crend(); ++key) {
    if (!own.contains(*key)) continue;
    if (!earlier) {
      // Without a record only the manual mode goes; the hosts it pointed at stay unused.
      if (*key == &kMode) writes.append({*key, std::nullopt});
      continue;
    }
    const std::optional<QString>& original = earlier->values.*(*key)->field;
    // A reset also clears a value the app set equal to the default.
    if (!original || !sameGVariantValue(textOf(*current, **key), *original))
      writes.append({*key, original});
  }
  // A switch-off that does not take leaves the app's settings whole, recognisable by the record
  // that stays for the next one.
  if (!writes.isEmpty()) {
    const bool restored = co_await apply(writes, *current, *schemaDefaults);
    if (!restored) co_return false;
  }
  if (earlier) {
    const bool removed = co_await storeKept(std::nullopt);
    if (!removed) co_return false;
  }
  lastFailure_.clear();
  co_return true;
}
