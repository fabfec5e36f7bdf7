#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/profile_actions.h"
#include "core/subscription_sync_view.h"
#include "model/profile.h"
#include "state/subscription.h"

class PanelApiClient;
class SettleSignal;
class ProviderContainer;
class SessionStore;
class SubscriptionDownloads;
class SubscriptionSync;

// The home page view's side of the subscription sync: it owns the sync of the subscription
// profile and the "Getting line..." overlay laid over the pages while a first sync runs.
class HomeSync : public QObject, public SubscriptionSyncView {
  Q_OBJECT

 public:
  struct Services {
    ProviderContainer& container;
    SessionStore& session;
    PanelApiClient& panel;
    std::function<QCoro::Task<Profile>(Profile)> download;
    ProfileActions actions;
    std::function<void()> autoDelayTest;
  };

  HomeSync(Services services, QWidget& pages);
  ~HomeSync() override;

  SubscriptionSync& sync() { return *sync_; }
  QWidget* overlay() const { return overlay_; }

  bool isShown() const override { return !pages_.isNull(); }
  void setShowOverlay(bool show) override;
  void redraw() override;
  void scheduleAutoDelayTest() override;
  QCoro::Task<> coreStarted() override;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;

  QPointer<QWidget> pages_;
  QWidget* overlay_;
  std::function<void()> autoDelayTest_;
  std::unique_ptr<SubscriptionDownloads> downloads_;
  std::unique_ptr<SubscriptionSync> sync_;
  // Settled once the start-up has initialised the core.
  std::shared_ptr<SettleSignal> coreStarted_;
  Subscription waitForInit_;
};
