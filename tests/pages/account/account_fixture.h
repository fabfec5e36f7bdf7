#pragma once

#include "panel_test_support.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <ostream>

#include "controls/app_routes.h"
#include "controls/overlay_host.h"
#include "fake_panel.h"
#include "pages/account/account_services.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "platform/memory_secret_store.h"
#include "platform/preferences_store.h"
#include "state/provider_container.h"
#include "state/subscription.h"

// The routes as the app root would take them, recorded.
class RecordingRoutes : public AppRoutes {
 public:
  void replaceRoute(const QString& name) override { replaced.append(name); }
  void pushRoute(const QString& name) override { pushed.append(name); }
  void popRoute() override { ++pops; }

  QStringList replaced;
  QStringList pushed;
  int pops = 0;
};

// A memory secret store that refuses every call with `refusal` while it is set, as the secure
// store does where no credential service is reachable.
class RefusableSecretStore : public MemorySecretStore {
 public:
  QCoro::Task<SecretRead> read(QString key) override;
  QCoro::Task<SecretStatus> write(QString key, QString value) override;
  QCoro::Task<SecretStatus> remove(QString key) override;

  std::optional<QString> refusal;
};

// A shown window over the stand-in panel with a real preference file, a memory secret store and
// the session; pages are put into the window at the given width.
class AccountFixture {
 public:
  // With `reachable` the configuration source is the stand-in's document; otherwise a closed
  // port, so every configuration load fails.
  explicit AccountFixture(bool reachable = true, int width = 1000, int height = 760);
  ~AccountFixture();

  AccountServices services();
  // Puts the page into the window, filling it.
  void show(QWidget* page);
  void setStoredPreferences(const Json& values, const std::optional<QString>& password);
  void signIn();
  std::optional<QString> storedSecret(const QString& key);
  QString shownMessage() const;

  FakePanel panel;
  QTemporaryDir directory;
  RefusableSecretStore secrets;
  std::unique_ptr<PreferencesStore> preferences;
  std::unique_ptr<PanelApiClient> client;
  ProviderContainer container;
  std::unique_ptr<SessionStore> session;
  std::unique_ptr<SignIn> signInOperations;
  QWidget window;
  OverlayHost* overlay;
  RecordingRoutes routes;
  QList<qint64> deletedProfiles;
  Subscription profilesListening;
  Subscription signalListening;
  int loginSignals = 0;
};

// Readable QString values in test failures come from panel_test_support.h.
