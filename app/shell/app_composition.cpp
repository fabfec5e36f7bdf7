/*
 * Starts the application and wires its objects together: stored settings, state container, window,
 * core connection, tray and root widget. start() runs the steps in a fixed order, and
 * buildState(), prepareWindow(), buildCore() and buildRoot() rely on members that earlier steps
 * filled. The parts share state through container_ and reach one another through callbacks that
 * look up a member only when called, so an object can be handed out before its counterpart exists.
 * If a step throws, an error screen takes the place of the interface; otherwise attachController()
 * runs from the event loop and begins the repeating profile update.
 */
#include "shell/app_composition.h"

#include <QApplication>
#include <QClipboard>
#include <QCoroFuture>
#include <QCoroTimer>
#include <QDir>
#include <QGuiApplication>
#include <QOperatingSystemVersion>
#include <QPalette>
#include <QPixmapCache>
#include <QVBoxLayout>
#include <QWidget>
#include <QtConcurrent>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "base/app_logger.h"
#include "base/framework_error_hook.h"
#include "base/keyed_debouncer.h"
#include "base/keyed_throttler.h"
#include "base/periodic_tasks.h"
#include "controls/theme_binding.h"
#include "core/app_controller.h"
#include "core/app_latency_inputs.h"
#include "core/controller_start_up.h"
#include "core/core_authorizer.h"
#include "core/core_client.h"
#include "core/core_config_paths.h"
#include "core/core_event_stream.h"
#include "core/core_lifecycle.h"
#include "core/core_runtime.h"
#include "core/core_setup_steps.h"
#include "core/core_socket_folder.h"
#include "core/geodata_seeder.h"
#include "core/latency_tester.h"
#include "core/override_script_runner.h"
#include "core/profile_config.h"
#include "core/profile_downloader.h"
#include "core/proxy_guard.h"
#include "core/proxy_override.h"
#include "core/request_service.h"
#include "core/selected_system_proxy.h"
#include "core/subscription_user_agent.h"
#include "core/system_dns.h"
#include "core/system_settings_hooks.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/config_loading.h"
#include "model/config_preferences.h"
#include "model/config_saver.h"
#include "model/core_input_providers.h"
#include "model/layout_providers.h"
#include "model/loading_notifier.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "model/setup_providers.h"
#include "model/traffic_show.h"
#include "pages/profiles/url_text_fetch.h"
#include "panel/account_data.h"
#include "panel/panel_api_client.h"
#include "panel/remote_config_state.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "platform/app_directories.h"
#include "platform/connectivity_listener.h"
#include "platform/desktop_appearance.h"
#include "platform/freed_memory_return.h"
#include "platform/preferences_store.h"
#include "platform/secret_service_store.h"
#include "platform/system_tools.h"
#include "platform/temporary_leftovers.h"
#include "profiles/app_database.h"
#include "profiles/database_app_data_source.h"
#include "profiles/profiles_dao.h"
#include "profiles/rules_dao.h"
#include "profiles/snowflake_id_generator.h"
#include "shell/activation_channel.h"
#include "shell/app_root.h"
#include "shell/app_session.h"
#include "shell/critical_error_screen.h"
#include "shell/render_pause_controller.h"
#include "shell/root_listeners.h"
#include "shell/save_failure_notice.h"
#include "shell/shell_feedback.h"
#include "shell/single_instance_lock.h"
#include "shell/start_up_maintenance.h"
#include "shell/stored_data_notices.h"
#include "shell/system_brightness.h"
#include "shell/tray.h"
#include "shell/update_check.h"
#include "shell/widget_frame_dispatcher.h"
#include "shell/window_host.h"
#include "state/provider_container.h"

namespace {

constexpr std::chrono::minutes kProfileUpdateInterval{20};

// Judges the theme by the window background of the current palette. Lightness runs from 0 to 255,
// so a background of #1e1e1e (30) counts as dark and white (255) as light.
Brightness platformBrightness() {
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Brightness::dark
                                                                              : Brightness::light;
}

QString installedVersion() { return QStringLiteral(QUORVANE_VERSION); }

// An exception_ptr can only be read by throwing it again. Anything not derived from std::exception
// gets a fixed text that is not empty, because start() recognises a failure by a text that is not
// empty.
QString exceptionText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace

AppComposition::AppComposition(QWidget& view, AppCompositionOptions options)
    : QObject(&view), view_(view), options_(std::move(options)) {
  // Single-shot, and started again only after an update has finished, so two timed updates never
  // overlap. The 20 minutes count from the end of a run: one that takes 3 minutes leaves 23
  // minutes between two starts.
  profileUpdateTimer_.setSingleShot(true);
  connect(&profileUpdateTimer_, &QTimer::timeout, this, [this] {
    // The composition is passed as a parameter, not captured: the closure is a temporary that is
    // gone after this statement, while the coroutine is still suspended. A capture would dangle
    // after the first co_await, but parameters are copied into the coroutine frame.
    auto update = [](AppComposition* self) -> QCoro::Task<> {
      co_await self->controller_->autoUpdateProfiles();
      self->scheduleProfileAutoUpdate();
    }(this);
  });
}

// The logger, the preference store and the database hold callbacks that lead into members of this
// object, so they are taken back before those members are destroyed. session_ is null when start()
// failed before making it, and a set saveNotice_ is the sign that the database was given a
// callback.
AppComposition::~AppComposition() {
  AppLogger::instance().detach();
  // The stores outlive the composition; their outcomes have nobody to tell any more.
  if (session_) session_->platformServices().preferenceStore().setSaveOutcome({});
  if (saveNotice_) AppDatabase::instance().setSaveOutcome({});
}

// The lock comes first, then the clean-up, then the stored state, and only then the objects that
// read it. An exception from any of these steps is kept as text and a trace, and ends start-up on
// the error screen without ever scheduling the controller.
QCoro::Task<> AppComposition::start() {
  QString failure;
  QString trace;
  try {
    holdSingleInstanceLock();
    co_await removeLeftovers();
    // The limit is in kilobytes, so this allows 64 MB of cached pixmaps.
    QPixmapCache::setCacheLimit(64 * 1024);
    QCoreApplication::setApplicationVersion(installedVersion());
    session_ = std::make_unique<AppSession>();
    co_await buildState();
    prepareWindow();
    // The route is read from the container each time it is asked for, so it follows later changes
    // of the started state and the mixed port. It needs container_, hence its place after
    // buildState().
    ProxyOverride::install([this] {
      return ProxyRoute{container_->read(isStartProvider),
                        container_->read(patchClashConfigProvider).mixedPort};
    });
    buildCore();
    buildRoot();
  } catch (...) {
    failure = exceptionText(std::current_exception());
    trace = currentStackTrace();
  }
  if (!failure.isEmpty()) {
    appLog(QStringLiteral("start-up failed: ") + failure, LogLevel::error);
    showCriticalError(failure, trace);
    co_return;
  }
  // Runs once control is back in the event loop, with all members built. Both tasks begin here and
  // go on by themselves, since a QCoro coroutine keeps running after its Task object is destroyed;
  // neither waits for the other.
  QTimer::singleShot(0, this, [this] {
    auto attach = attachController();
    auto password = restoreDavPassword();
  });
}

QCoro::Task<> AppComposition::restoreDavPassword() {
  // Never awaited by start-up: a keyring that waits for its unlock prompt holds back nothing.
  QPointer<AppComposition> self = this;
  // The account is read twice, because the user may edit or remove it while the keyring is
  // waiting. Only the password is put into the second, current value, so an edit of another field
  // made meanwhile survives; a removed account stays removed, and an equal password causes no
  // state change. The QPointer covers the composition being destroyed during the wait.
  const std::optional<DAVProps> account = container_->read(davSettingProvider);
  const std::optional<QString> password = co_await configPreferences_->restoreDavPassword(account);
  if (!self || !password) co_return;
  std::optional<DAVProps> current = self->container_->read(davSettingProvider);
  if (!current || current->password == *password) co_return;
  current->password = *password;
  self->container_->notifier(davSettingProvider).setState(current);
}

// Loads what is stored and fills the container before any widget or service reads it. Members are
// filled in order of need: the secrets and preferences first, then the container, then the values
// read from disk.
QCoro::Task<> AppComposition::buildState() {
  PreferencesStore& preferences = session_->platformServices().preferenceStore();
  secrets_ = std::make_unique<SecretServiceStore>();
  configPreferences_ = std::make_unique<ConfigPreferences>(preferences, *secrets_);
  container_ = std::make_unique<ProviderContainer>();

  AppState state;
  state.brightness = platformBrightness();
  state.version = QOperatingSystemVersion::current().majorVersion();
  setAppStateStartValues(*container_, state);
  // The "system" theme mode follows the desktop's light or dark preference while the app runs.
  appearance_ = std::make_unique<DesktopAppearance>();
  brightness_ = std::make_unique<SystemBrightness>(*appearance_, *container_, state.brightness);

  AppDatabase& database = AppDatabase::instance();
  const MigratedDataImport import = [&database](const MigrationData& data) {
    return database.rulesDao().restoreMigratedData(data.profiles, data.scripts, data.rules,
                                                   data.links);
  };
  ConfigPreferences& stored = *configPreferences_;
  // Both callbacks refer to objects that outlive the co_await below: the database is a
  // process-wide instance and the preferences belong to this composition. The import callback is
  // copied in, so it does not depend on the local variable.
  const MigrationCallback migrate = [&stored, import](MigrationData data) {
    return importMigratedData(stored, import, std::move(data));
  };
  const OldSettingsContext context{appHomePath(), [] { return nextId(); }};
  const Config config =
      co_await loadStoredConfig(stored, stored.readStoredConfigMap(), migrate, context);
  setConfigStartValues(*container_, config);

  dataSource_ = std::make_unique<DatabaseAppDataSource>(database);
  container_->setStartValue(appDataSourceProvider, dataSource_.get());
  saver_ = std::make_unique<ConfigSaver>(
      *configPreferences_, [this] { return container_->read(configProvider); },
      KeyedDebouncer::instance());

  // Queried only after loadStoredConfig(), whose migration may write old profiles into this
  // database; an earlier query would miss them.
  const QList<Profile> profiles = co_await database.profilesDao().profilesQuery();
  container_->notifier(profilesProvider).setProfiles(profiles);

  // A stored locale that is absent or cannot be parsed falls back to the system's.
  const std::optional<AppLocale> chosen = parseLocale(config.appSettingProps.locale);
  loadMessages(chosen.value_or(systemLocale()));
  collectStoredDataNotices(database);
}

// Ends in one of three ways. If another copy holds the lock, that copy is asked to show its window
// and this process exits, whether or not the request got through. If the lock could not be taken
// for another reason, the exception leads start() to the error screen. Otherwise the lock stays in
// lock_ and start-up goes on.
void AppComposition::holdSingleInstanceLock() {
  // Taken before anything stored is opened, read or migrated: a second copy leaves the first's
  // files alone and ends here.
  const QString support = appHomePath();
  lock_ = std::make_unique<SingleInstanceLock>(support);
  if (lock_->isHeldElsewhere()) {
    // The copy that runs shows its window instead.
    ActivationChannel::askRunningCopyToShow(support);
    std::exit(0);
  }
  if (!lock_->isHeld()) throw std::runtime_error(lock_->failure().toStdString());
}

// Deletes on a worker thread so that the interface thread is not blocked, with the paths copied
// into the task. It must follow the lock, or it could remove temporary files of a copy that is
// still running, and it is awaited so that nothing made later in start-up is swept away with the
// leftovers.
QCoro::Task<> AppComposition::removeLeftovers() {
  const AppDirectories& directories = AppDirectories::instance();
  QFuture<void> removal = QtConcurrent::run(
      [support = directories.supportDirectory(), temporary = directories.temporaryDirectory()] {
        removeTemporaryLeftovers(support, temporary);
        CoreSocketFolder::removeStale(QDir::tempPath());
      });
  co_await removal;
}

// Only gathers the texts, as there is no root widget yet to show them; showStoredDataNotices()
// hands them out later.
void AppComposition::collectStoredDataNotices(const AppDatabase& database) {
  const PreferencesStore& preferences = session_->platformServices().preferenceStore();
  storedDataNotices_ = storedDataNotices(
      StoredDataSetAside{preferences.setAsidePath(), configPreferences_->setAsideKey,
                         preferences.filePath(), database.setAsidePath()});
}

// Sets up the top-level window without showing it. Changing the flags hides a window that was
// already visible, so it appears only through a later showMainWindow().
void AppComposition::prepareWindow() {
  const QString support = appHomePath();
  QWidget* window = view_.window();
  // Not maximisable: the window manager gets no maximise button or action for it, and a window
  // handed over maximised, minimised or full screen comes back to its stored size.
  window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) &
                         ~(Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint));
  window->setWindowState(Qt::WindowNoState);
  window->setMinimumSize(kMinimumWindowSize);
  window->resize(windowSizeOf(container_->read(windowSettingProvider)));

  frames_ = std::make_unique<WidgetFrameDispatcher>();
  renderPause_ = std::make_unique<RenderPauseController>(*frames_, KeyedThrottler::instance());
  // The tray is made later, in buildCore(), so the tray callbacks have to cope with a null tray_:
  // the last one then reports that no icon is shown, and updateTray() does nothing.
  windowHost_ = std::make_unique<WindowHost>(
      *window, WindowHost::Services{*container_, *renderPause_, session_->exitSequence(),
                                    [this] {
                                      return configPreferences_->saveConfigPreference(
                                          container_->read(configProvider));
                                    },
                                    [this] { saver_->savePreferences(); },
                                    [this] { updateTray(container_->read(trayStateProvider)); },
                                    [this] { return tray_ && tray_->isIconShown(); }});
  // Made after windowHost_, because a request from a later launch calls showMainWindow(), which
  // uses it.
  activation_ = std::make_unique<ActivationChannel>(support, [this] { showMainWindow(); });
}

// Makes the services in order of dependency. Many of them keep references to objects made above
// them, such as accountData_ to signIn_ and signIn_ to sessionStore_, so moving a line up may
// dereference a null pointer. Callbacks that capture this are free of that order as long as they
// are not called before their member is set.
void AppComposition::buildCore() {
  ProviderContainer& container = *container_;
  PreferencesStore& preferences = session_->platformServices().preferenceStore();
  PanelApiClient& panel = PanelApiClient::instance();
  panel.setPreferenceWriter([&preferences](QString key, QString value) {
    return preferences.setPreferenceString(std::move(key), std::move(value));
  });
  sessionStore_ = std::make_unique<SessionStore>(panel, *secrets_, preferences, container);
  signIn_ = std::make_unique<SignIn>(*sessionStore_);
  accountData_ = std::make_unique<AccountData>(*sessionStore_, *signIn_);
  // The navigation (the More page) and the plan detail read the remote configuration as state.
  followRemoteConfigInState(panel.resolver(), container);

  feedback_ = std::make_unique<ShellFeedback>(view_);
  // One notice object serves three writers, told apart by name: the preferences, the database and,
  // further down, the downloaded profiles. The first two are process-wide or session objects, so
  // the destructor has to take their callbacks back.
  saveNotice_ = std::make_unique<SaveFailureNotice>(SaveFailureNotice::Messages{
      [this](const QString& text) { return feedback_->showUntilDismissed(text); },
      [this](const QString& id) { feedback_->dismissMessage(id); }});
  preferences.setSaveOutcome(saveNotice_->outcomeOf(QStringLiteral("preferences")));
  AppDatabase::instance().setSaveOutcome(saveNotice_->outcomeOf(QStringLiteral("database")));
  freedMemory_ = std::make_unique<FreedMemoryReturn>();

  CoreClient& core = CoreClient::instance();
  CoreEventStream& events = CoreEventStream::instance();
  const QString home = appHomePath();
  runtime_ = std::make_unique<CoreRuntime>(container, core, events, *feedback_);
  authorizer_ = std::make_unique<CoreAuthorizer>(SystemTools::instance(),
                                                 CoreLifecycle::coreExecutablePath());
  seeder_ = std::make_unique<GeodataSeeder>(GeodataSeeder::forApp());
  lifecycle_ = std::make_unique<CoreLifecycle>(container, core, *runtime_, *authorizer_, *seeder_,
                                               home, *feedback_);

  RequestServiceOptions options;
  // A user agent set in the configuration wins; one that is unset or empty gives way to the
  // default built from the installed version. Being a function, it sees a changed setting without
  // the service being made again.
  options.userAgent = [&container] {
    const std::optional<QString> agent = container.read(patchClashConfigProvider).globalUa;
    return agent && !agent->isEmpty() ? *agent : subscriptionUserAgent(installedVersion());
  };
  options.route = [&container] {
    return ProxyRoute{container.read(isStartProvider),
                      container.read(patchClashConfigProvider).mixedPort};
  };
  requests_ = std::make_unique<RequestService>(options);
  downloader_ = std::make_unique<ProfileDownloader>(
      *requests_, core, home, AppDirectories::instance().temporaryDirectory());
  downloader_->setSaveOutcome(saveNotice_->outcomeOf(QStringLiteral("profiles")));
  scripts_ = std::make_unique<OverrideScriptRunner>();
  setupSteps_ = std::make_unique<CoreSetupSteps>(CoreSetupSteps::Sources{
      core, *lifecycle_, *runtime_, container, *downloader_,
      CoreConfigSources{[&core](qint64 id) { return getProfileConfig(core, id); }, *scripts_,
                        preferences, *secrets_},
      configFilePath(), subscriptionUserAgent(installedVersion())});
  periodic_ = std::make_unique<PeriodicTasks>();
  proxiesLoading_ = std::make_unique<LoadingNotifier>(LoadingTag::proxies);
  controller_ = std::make_unique<AppController>(AppController::Services{
      core, *lifecycle_, container, *periodic_, KeyedDebouncer::instance(), *feedback_,
      proxiesLoading_.get(), setupSteps_->steps(),
      [this] { auto refresh = accountData_->refreshSubscribeInfo(); },
      [this](Profile profile) { return downloader_->downloadProfile(std::move(profile)); }});
  // The runtime is made before the controller, which needs it through lifecycle_, so the way back
  // from runtime to controller is joined here by a callback. The check covers a core that ends
  // while there is no controller.
  runtime_->setCoreEndedFollowUp([this] {
    if (controller_) controller_->stopAfterCoreEnded();
  });
  runtime_->setEndExpected([this] { return session_->isEnding(); });

  systemProxy_ = std::make_unique<SelectedSystemProxy>(
      SystemTools::instance(), preferences,
      [this](const QString& text) { feedback_->showAppMessage(text); });
  systemDns_ = std::make_unique<SystemDns>(SystemTools::instance(), preferences);
  // The parameters passed to the second callback are ignored: it applies the full proxy state as
  // it stands in the container at that moment, not the one the guard was started with.
  guard_ = std::make_unique<ProxyGuard>(
      [&container] { return container.read(proxyGuardParamsProvider); },
      [this](const ProxyGuardParams&) {
        auto apply = applyProxyState(*systemProxy_, container_->read(proxyStateProvider));
      });
  // An address source given in the options replaces the updater's own.
  localIp_ = options_.localAddress
                 ? std::make_unique<LocalIpUpdater>(container, options_.localAddress)
                 : std::make_unique<LocalIpUpdater>(container);
  // A network change asks for a debounced refresh, as several may come in a row; the first address
  // is fetched directly below, without waiting for a change.
  connectivity_ = std::make_unique<ConnectivityListener>([this](const QString& results) {
    appLog(QStringLiteral("connectivityChanged ") + results);
    localIp_->updateLocalIpDebounced();
  });
  auto address = localIp_->updateLocalIp();
  latency_ = std::make_unique<LatencyTester>(appLatencyInputs(container, core, *controller_));
  updateCheck_ = std::make_unique<UpdateCheck>(panel, installedVersion(), builtInUpdateSource());

  TrayActions trayActions;
  trayActions.showMainWindow = [this] { showMainWindow(); };
  trayActions.toggleShowTrayTitle = [this] { controller_->toggleShowTrayTitle(); };
  trayActions.toggleTun = [this] { controller_->toggleTun(); };
  trayActions.toggleSystemProxy = [this] { controller_->toggleSystemProxy(); };
  trayActions.toggleAutoLaunch = [this] { controller_->toggleAutoLaunch(); };
  trayActions.copyText = [](const QString& text) { QApplication::clipboard()->setText(text); };
  trayActions.exit = [this] { auto exit = session_->exitSequence().handleExit(); };
  tray_ = std::make_unique<Tray>(trayActions, *renderPause_);

  ExitSteps steps;
  steps.clearSystemProxy = [this]() -> QCoro::Task<void> {
    co_await systemProxy_->clearSystemProxy(container_->read(patchClashConfigProvider).mixedPort);
  };
  steps.restoreSystemDns = [this]() -> QCoro::Task<void> {
    co_await systemDns_->updateSystemDns(true);
  };
  steps.removeTray = [this]() -> QCoro::Task<void> {
    tray_->removeTray();
    co_return;
  };
  steps.closeCoreEventStream = [&events] { events.closeCoreEventStream(); };
  // The order matters: pending changes go to the preference store first, the flush then covers
  // them, and only after that is the core shut down and the temporary folder emptied.
  steps.shutdownCore = [this, &core]() -> QCoro::Task<void> {
    // Only a change not yet saved is stored on the way out.
    co_await saver_->savePending();
    co_await session_->platformServices().preferenceStore().flush();
    co_await core.connection().shutdownCore();
    // With the core gone nothing waits on a temporary file any more (a download the core never
    // checked keeps its copy until then).
    emptyTemporaryFolder(AppDirectories::instance().temporaryDirectory());
  };
  steps.killCore = [&core] { core.connection().killCoreProcesses(); };
  session_->exitSequence().setSteps(std::move(steps));

  RootListeners::Hooks hooks;
  hooks.updateTray = [this](const TrayState& state) { updateTray(state); };
  hooks.updateTrayTitle = [this](bool show, const Traffic& traffic) {
    tray_->updateTrayTitle(show, traffic);
  };
  // Does nothing when the login item already matches the setting, so it can be called at start-up
  // and on each change. A failure is only logged and the setting keeps its value.
  hooks.syncLaunchAtStartup = [this](bool autoLaunch) {
    LoginItemService& loginItem = session_->loginItem();
    if (loginItem.isLoginItemEnabled() == autoLaunch) return;
    if (const std::optional<QString> failure = loginItem.setLoginItemEnabled(autoLaunch))
      appLog(QStringLiteral("login item: ") + *failure, LogLevel::warning);
  };
  listeners_ = std::make_unique<RootListeners>(RootListeners::Services{
      container, *saver_, core, events, *runtime_, *lifecycle_, *controller_, systemProxy_.get(),
      systemDns_.get(), *guard_, *periodic_, *renderPause_, KeyedDebouncer::instance(), hooks});
  connect(qApp, &QGuiApplication::applicationStateChanged, listeners_.get(),
          &RootListeners::handleApplicationState);

  ControllerStartUp::Hooks startHooks;
  startHooks.installFrameworkErrorHook = [this] {
    errorHook_ = std::make_unique<FrameworkErrorHook>();
  };
  // Restores the cached account values one after another, each step beginning when the one before
  // has finished.
  startHooks.restoreAccountData = [this]() -> QCoro::Task<> {
    co_await sessionStore_->restoreCachedUserInfo();
    co_await sessionStore_->restoreCachedSubscribeInfo();
    co_await sessionStore_->restoreCurrencySymbol();
  };
  startHooks.refreshAccountData = [this] {
    auto refresh = accountData_->refreshAccountInBackground();
  };
  startHooks.removeDuplicateSubscriptions = [this] {
    accountData_->removeDuplicateSubscriptionProfiles(
        [this](qint64 id) { auto remove = controller_->deleteProfile(id); });
  };
  // The hooks are captured by copy, here and in the next one, because the local variable is gone
  // once buildCore() returns, while these run later from the controller's start-up.
  startHooks.updateTray = [this, hooks] { hooks.updateTray(container_->read(trayStateProvider)); };
  startHooks.syncLaunchAtStartup = [this, hooks]() -> QCoro::Task<> {
    hooks.syncLaunchAtStartup(container_->read(appSettingProvider).autoLaunch);
    co_return;
  };
  startHooks.setWindowVisible = [this](bool visible) {
    if (visible)
      showMainWindow();
    else
      windowHost_->hideMainWindow();
  };
  // The setting is read when the timer fires, not when it is set, so switching the check off
  // within those 600 ms still counts. root_ is made only in buildRoot(), and the timer is dropped
  // if the composition is destroyed first.
  startHooks.scheduleUpdateCheck = [this] {
    QTimer::singleShot(600, this, [this] {
      if (!container_->read(appSettingProvider).autoCheckUpdate) return;
      if (root_) auto check = root_->checkForUpdates(false);
    });
  };
  startHooks.runExitSequence = [this] { auto exit = session_->exitSequence().handleExit(); };
  // Clears the sign-in data and also the WebDAV password, which is kept as its own entry in the
  // secret store.
  startHooks.clearSecrets = [this]() -> QCoro::Task<> {
    co_await sessionStore_->clearAuthPreferences();
    co_await secrets_->remove(QStringLiteral("webdav/password"));
  };
  startHooks.closeDatabase = []() -> QCoro::Task<> { co_await AppDatabase::instance().close(); };
  startUp_ = std::make_unique<ControllerStartUp>(ControllerStartUp::Services{
      *controller_, *lifecycle_, core, container, preferences, *feedback_, home, startHooks});
  maintenance_ = std::make_unique<StartUpMaintenance>(*startUp_);
}

// Must follow buildCore(), whose services are dereferenced here. The root widget belongs to view_
// as its Qt parent, while the services it is given belong to this composition.
void AppComposition::buildRoot() {
  auto* layout = new QVBoxLayout(&view_);
  layout->setContentsMargins(0, 0, 0, 0);
  root_ = new AppRoot(
      AppRoot::Services{
          *container_, *controller_, CoreClient::instance(), *feedback_, PanelApiClient::instance(),
          *sessionStore_, *signIn_, *accountData_, *updateCheck_, *runtime_,
          HomeSync::Services{
              *container_, *sessionStore_, PanelApiClient::instance(),
              [this](Profile profile) { return downloader_->downloadProfile(std::move(profile)); },
              controller_->profileActions(),
              [this] { auto test = latency_->autoDelayTest([] { return true; }); }},
          *maintenance_, [this](QString url) { return fetchUrlBody(*requests_, std::move(url)); },
          [this] { auto close = windowHost_->handleWindowClose(); }},
      &view_);
  layout->addWidget(root_);
  feedback_->attach(root_->overlay());
  // A route change and the end of the sign-in prompts can each be the last condition the
  // stored-data notices were waiting for, so both try to show them.
  connect(root_, &AppRoot::routeReplaced, this, [this] { showStoredDataNotices(); });
  container_->listen(signInPromptsOverProvider, this,
                     [this](bool, bool) { showStoredDataNotices(); });
}

// The steps after the await rely on an initialised controller: only then do log entries go to the
// state, is the exit sequence marked as attached and does the update timer start. The first
// automatic profile update therefore comes 20 minutes after this point.
QCoro::Task<> AppComposition::attachController() {
  co_await startUp_->initAppController();
  // From now on app lines reach the in-app log list too.
  AppLogger::instance().attach(
      [this](const Log& entry) { container_->notifier(logsProvider).addLog(entry); });
  session_->exitSequence().setAttached(true);
  scheduleProfileAutoUpdate();
}

void AppComposition::scheduleProfileAutoUpdate() {
  profileUpdateTimer_.start(kProfileUpdateInterval);
}

// windowShown_ is set before the notices are tried, since they are held back without it. Hiding
// the window goes through windowHost_ directly and leaves the flag set.
void AppComposition::showMainWindow() {
  windowHost_->showMainWindow();
  windowShown_ = true;
  showStoredDataNotices();
}

void AppComposition::showStoredDataNotices() {
  // Told so that they are read: not under the popups that follow a sign-in (the login route has
  // none), each until it is dismissed.
  if (!windowShown_ || !root_) return;
  if (root_->routeName() != QLatin1String("/login") && !container_->read(signInPromptsOverProvider))
    return;
  // The exchange empties the list before the first notice is shown, so each one appears once
  // although several events lead here.
  for (const QString& notice : std::exchange(storedDataNotices_, {}))
    feedback_->showUntilDismissed(notice);
}

void AppComposition::updateTray(const TrayState& state) {
  if (tray_) tray_->updateTray(state, newestTraffic(container_->read(trafficsProvider)));
}

// Uses only view_ and its window, because start-up may have failed before windowHost_ or feedback_
// existed. A widget accepts one layout, so one that buildRoot() had already installed must go
// first; deleting a null layout does nothing.
void AppComposition::showCriticalError(const QString& error, const QString& trace) {
  delete view_.layout();
  auto* layout = new QVBoxLayout(&view_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new CriticalErrorScreen(error, trace, &view_));
  view_.window()->setWindowTitle(QString());
  view_.window()->show();
}
