#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class AccountData;
class ActivationChannel;
class AppController;
class AppDatabase;
class AppRoot;
class AppSession;
class ConfigPreferences;
class ConfigSaver;
class ControllerStartUp;
class ConnectivityListener;
class CoreAuthorizer;
class CoreLifecycle;
class CoreRuntime;
class CoreSetupSteps;
class DatabaseAppDataSource;
class DesktopAppearance;
class FrameworkErrorHook;
class FreedMemoryReturn;
class GeodataSeeder;
class LatencyTester;
class LocalIpUpdater;
class OverrideScriptRunner;
class PeriodicTasks;
class ProfileDownloader;
class ProviderContainer;
class ProxyGuard;
class QWidget;
class RenderPauseController;
class RequestService;
class RootListeners;
class SaveFailureNotice;
class SecretStore;
class SessionStore;
class ShellFeedback;
class SignIn;
class SingleInstanceLock;
class StartUpMaintenance;
class SystemDns;
class SystemBrightness;
class SystemProxy;
class Tray;
class UpdateCheck;
class WidgetFrameDispatcher;
class WindowHost;
class LoadingNotifier;
struct TrayState;

// What a test may put in place of the machine's own; an empty member keeps the machine's.
struct AppCompositionOptions {
  // The local address the dashboard shows.
  std::function<QString()> localAddress;
};

// The one place where the running app is assembled, in the order of the start-up sequence: the
// single-instance lock, settings, state, database, locale, window, HTTP proxy rule, panel session,
// core, controller, root listeners, the app root and the tray. Anything that throws before the root
// shows replaces the app with the critical-error screen.
class AppComposition : public QObject {
  Q_OBJECT

 public:
  explicit AppComposition(QWidget& view, AppCompositionOptions options = {});
  ~AppComposition() override;

  // Runs the start-up sequence; returns once the app root is shown.
  QCoro::Task<> start();
  // The app's state once the start-up has built it, for whoever drives the assembled app.
  ProviderContainer& container() const { return *container_; }

 private:
  void holdSingleInstanceLock();
  // Temporary files and core socket folders that killed runs left.
  QCoro::Task<> removeLeftovers();
  QCoro::Task<> buildState();
  // The messages about stored files that could not be used and were kept aside.
  void collectStoredDataNotices(const AppDatabase& database);
  void prepareWindow();
  void buildCore();
  void buildRoot();
  // After the first frame: the controller's start-up, then the 20-minute profile update.
  QCoro::Task<> attachController();
  // After the first frame: the WebDAV password from the secure store into the settings.
  QCoro::Task<> restoreDavPassword();
  void scheduleProfileAutoUpdate();
  void showCriticalError(const QString& error, const QString& trace);
  void updateTray(const TrayState& state);
  void showMainWindow();
  // Once the window shows and the sign-in prompts are over: what start-up kept aside.
  void showStoredDataNotices();

  QWidget& view_;
  AppCompositionOptions options_;
  std::unique_ptr<SingleInstanceLock> lock_;
  std::unique_ptr<AppSession> session_;
  std::unique_ptr<SecretStore> secrets_;
  std::unique_ptr<ConfigPreferences> configPreferences_;
  std::unique_ptr<ProviderContainer> container_;
  std::unique_ptr<DesktopAppearance> appearance_;
  std::unique_ptr<SystemBrightness> brightness_;
  std::unique_ptr<ConfigSaver> saver_;
  std::unique_ptr<DatabaseAppDataSource> dataSource_;
  std::unique_ptr<WidgetFrameDispatcher> frames_;
  std::unique_ptr<RenderPauseController> renderPause_;
  std::unique_ptr<WindowHost> windowHost_;
  std::unique_ptr<ActivationChannel> activation_;
  std::unique_ptr<SessionStore> sessionStore_;
  std::unique_ptr<SignIn> signIn_;
  std::unique_ptr<AccountData> accountData_;
  std::unique_ptr<ShellFeedback> feedback_;
  std::unique_ptr<SaveFailureNotice> saveNotice_;
  std::unique_ptr<FreedMemoryReturn> freedMemory_;
  std::unique_ptr<CoreRuntime> runtime_;
  std::unique_ptr<CoreAuthorizer> authorizer_;
  std::unique_ptr<GeodataSeeder> seeder_;
  std::unique_ptr<CoreLifecycle> lifecycle_;
  std::unique_ptr<RequestService> requests_;
  std::unique_ptr<ProfileDownloader> downloader_;
  std::unique_ptr<OverrideScriptRunner> scripts_;
  std::unique_ptr<CoreSetupSteps> setupSteps_;
  std::unique_ptr<PeriodicTasks> periodic_;
  std::unique_ptr<LoadingNotifier> proxiesLoading_;
  std::unique_ptr<AppController> controller_;
  std::unique_ptr<SystemProxy> systemProxy_;
  std::unique_ptr<SystemDns> systemDns_;
  std::unique_ptr<ProxyGuard> guard_;
  std::unique_ptr<LocalIpUpdater> localIp_;
  std::unique_ptr<ConnectivityListener> connectivity_;
  std::unique_ptr<LatencyTester> latency_;
  std::unique_ptr<Tray> tray_;
  std::unique_ptr<RootListeners> listeners_;
  std::unique_ptr<UpdateCheck> updateCheck_;
  std::unique_ptr<ControllerStartUp> startUp_;
  std::unique_ptr<StartUpMaintenance> maintenance_;
  std::unique_ptr<FrameworkErrorHook> errorHook_;
  QPointer<AppRoot> root_;
  QTimer profileUpdateTimer_;
  QStringList storedDataNotices_;
  bool windowShown_ = false;
};
