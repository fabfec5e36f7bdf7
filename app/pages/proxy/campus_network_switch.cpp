/*
 * Runs the switch's two directions around the campus mode and hands that mode three callbacks:
 * restart the core, refresh the current profile, list the proxy servers' host names. apply() asks
 * before switching on, runs the mode's enable or disable inside safeRun, and shows a notice on
 * success. Host names are sought in the profile's file first and in the core's parsed
 * configuration when the file yields none.
 */
#include "pages/proxy/campus_network_switch.h"

#include <QCoroFuture>
#include <QFile>
#include <QPointer>
#include <QtConcurrent>

#include "core/app_controller.h"
#include "core/app_shell.h"
#include "core/core_config_paths.h"
#include "core/profile_config.h"
#include "core/profile_update.h"
#include "core/safe_run.h"
#include "l10n/message_catalogue.h"
#include "pages/proxy/campus_host_extraction.h"
#include "panel/http_client.h"

namespace {

// Reads on a thread-pool thread, so the caller's thread does not wait for the disk. A file that
// cannot be opened gives the same empty string as an empty file.
QFuture<QString> readTextFile(QString path) {
  return QtConcurrent::run([path] {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  });
}

}  // namespace

// The client is made by the first call and belongs to qApp, so that call has to come after the
// application object exists.
HttpClient& dohHttpClient() {
  static HttpClient* client = [] {
    HttpClientOptions options;
    options.connectTimeout = std::chrono::milliseconds(5000);
    options.sendTimeout = std::chrono::milliseconds(5000);
    options.receiveTimeout = std::chrono::milliseconds(5000);
    options.maxRedirects = 3;
    return new HttpClient(options, qApp);
  }();
  return *client;
}

// services_ is declared before mode_, so it is filled when mode_ takes its references. The
// initialisers and callbacks must use services_, since the parameter has been moved from.
CampusNetworkSwitch::CampusNetworkSwitch(Services services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      mode_(services_.container, services_.resolver, services_.preferences,
            CampusMode::Services{
                [this]() { return services_.controller.restartCore(); },
                [this]() { return refreshCurrentProfile(); },
                [this]() { return proxyServerDomains(); },
            },
            services_.resolvers) {}

QCoro::Task<> CampusNetworkSwitch::apply(bool on) {
  // Becomes null if the switch is destroyed during a wait; it is checked after each one before a
  // member is used again.
  const QPointer<CampusNetworkSwitch> self(this);
  AppShell& shell = services_.shell;
  const QString title = appMessages().campusNetworkMode();
  if (on) {
    const std::optional<bool> confirmed =
        co_await shell.showTipDialog(appMessages().campusNetworkNote(), title);
    // A dialog closed without an answer gives nullopt, which also differs from true and so counts
    // as a refusal.
    if (!self || confirmed != true) co_return;
  }
  SafeRunOptions options;
  options.title = title;
  // The inner coroutine reads its captures from this closure, so the closure stays in a local that
  // outlives the awaited safeRun.
  const std::function<QCoro::Task<>()> task = [this, on]() -> QCoro::Task<> {
    if (on)
      co_await mode_.enable();
    else
      co_await mode_.disable();
  };
  const bool done = co_await safeRun<void>(shell, task, options);
  if (!self || !done) co_return;
  services_.showNotice(on ? appMessages().campusNetworkEnabled()
                          : appMessages().campusNetworkDisabled());
}

// nullopt means there is no current profile; an empty list means there is one but no host name was
// found in it.
QCoro::Task<std::optional<QStringList>> CampusNetworkSwitch::proxyServerDomains() {
  const std::optional<Profile> profile = services_.controller.readCurrentProfile();
  if (!profile) co_return std::nullopt;
  const QString path = profilesPath() + QStringLiteral("/%1.yaml").arg(profile->id);
  QFuture<QString> reading = readTextFile(path);
  const QString text = co_await reading;
  QStringList hosts = extractProxyServerHosts(text);
  if (!hosts.isEmpty()) co_return hosts;
  try {
    const Json config = co_await getProfileConfig(services_.core, profile->id);
    // A configuration without "proxies" passes a null value on instead of throwing.
    hosts = serverDomainsOf(config.value("proxies", Json()));
  } catch (const std::exception&) {
    // An unreadable profile gives no host names; the mode reports that.
  }
  co_return hosts;
}

QCoro::Task<> CampusNetworkSwitch::refreshCurrentProfile() {
  const std::optional<Profile> profile = services_.controller.readCurrentProfile();
  // A profile without a URL has nothing to download, so the refresh ends quietly.
  if (!profile || profile->url.isEmpty()) co_return;
  // The two callbacks below hold the controller rather than this, so they depend on the
  // controller's lifetime and not on the switch's.
  AppController& controller = services_.controller;
  const std::function<QCoro::Task<Profile>(Profile)> download = [&controller](Profile p) {
    return controller.downloadProfile(std::move(p));
  };
  const std::function<void(bool, bool)> apply = [&controller](bool force, bool silence) {
    controller.applyProfileDebounced(force, silence);
  };
  try {
    QCoro::Task<Profile> update = updateProfile(services_.container, *profile, download, apply);
    co_await std::move(update);
  } catch (const std::exception&) {
    // The mode is in effect either way; the profile is updated again later.
  }
}
