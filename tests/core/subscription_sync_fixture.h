#pragma once

#include <QDir>
#include <QList>
#include <memory>
#include <optional>

#include "core/profile_actions.h"
#include "core/profile_downloader.h"
#include "core/request_service.h"
#include "core/subscription_downloads.h"
#include "core/subscription_sync_view.h"
#include "fake_core_fixture.h"
#include "fake_panel.h"
#include "model/profile.h"
#include "panel/account_data.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "platform/memory_secret_store.h"
#include "platform/preferences_store.h"
#include "profiles/app_database.h"
#include "profiles/database_app_data_source.h"
#include "state/provider_container.h"

// The home page view as the sync sees it, recording what the sync did to it.
class RecordingSyncView : public SubscriptionSyncView {
 public:
  bool isShown() const override { return shown; }
  void setShowOverlay(bool show) override { overlay.append(show); }
  void redraw() override { ++redraws; }
  void scheduleAutoDelayTest() override { ++delayTests; }
  QCoro::Task<> coreStarted() override { co_return; }

  bool shown = true;
  QList<bool> overlay;
  int redraws = 0;
  int delayTests = 0;
};

// A signed-in session against the stand-in panel, the profiles in a real SQLite file, the
// downloads validated by the stand-in core, and the controller's profile operations recorded.
class SubscriptionSyncTest : public FakeCoreTest {
 protected:
  SubscriptionSyncTest();
  ~SubscriptionSyncTest() override;

  static PanelClientOptions panelOptions(const FakePanel& panel);
  static Profile urlProfile(qint64 id, const QString& url);

  QString subscriptionUrl() const { return panel.url(QStringLiteral("/subscription.yaml")); }
  // The subscription answer of the stand-in with the given changes.
  void scriptSubscription(const Json& changes, double delaySeconds = 0);
  void signIn();
  // Puts the profiles into the store and waits until the database holds them.
  void storeProfiles(const QList<Profile>& profiles);
  // The rows of the profiles table.
  QList<Profile> storedRows();
  // Waits until the rows meet the condition.
  bool rowsBecome(const std::function<bool(const QList<Profile>&)>& condition);
  std::size_t requestCount(const QString& path);

  FakePanel panel;
  QTemporaryDir storeDirectory;
  std::unique_ptr<AppDatabase> database;
  std::unique_ptr<DatabaseAppDataSource> source;
  MemorySecretStore secrets;
  std::unique_ptr<PreferencesStore> preferences;
  std::unique_ptr<PanelApiClient> panelClient;
  ProviderContainer container;
  std::unique_ptr<SessionStore> session;
  std::unique_ptr<SignIn> signInOperations;
  std::unique_ptr<AccountData> account;
  std::unique_ptr<RequestService> requests;
  std::unique_ptr<ProfileDownloader> downloader;
  std::shared_ptr<SubscriptionDownloads> downloads;
  RecordingSyncView view;
  QList<ApplyRequest> applied;
  QList<Profile> reapplied;
  ProfileActions actions;
  // The app root listens to the current profile id, which keeps it alive.
  Subscription currentProfileListening;
};

// The row with the id, or none.
std::optional<Profile> rowWithId(const QList<Profile>& rows, qint64 id);
