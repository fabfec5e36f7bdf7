#pragma once

#include <QCoroTask>
#include <QWidget>
#include <chrono>
#include <functional>

#include "base/json.h"

class OverlayHost;
class PanelApiClient;
class SessionStore;

// The once-per-run notice popup of the dashboard: kept as a hidden child of the dashboard page,
// it waits, loads the remote configuration, then shows the first tagged notice shortly after.
// The session's flag ends the check for the run (a sign-out clears it); nothing happens once the
// dashboard has gone, and a popup whose timer fired after that leaves the flag for a later try.
class NoticePopupWatch : public QWidget {
  Q_OBJECT

 public:
  struct Services {
    SessionStore& session;
    OverlayHost& overlay;
    std::function<QCoro::Task<>()> loadRemoteConfig;
    std::function<QCoro::Task<Json>()> fetchNotices;
    std::chrono::milliseconds startDelay{500};
    std::chrono::milliseconds popupDelay{500};
  };

  explicit NoticePopupWatch(Services services, QWidget* parent = nullptr);

 private:
  QCoro::Task<> start();
  QCoro::Task<> showNoticePopup();

  Services services_;
};

// The watch over the panel's remote configuration and notices.
NoticePopupWatch* makeNoticePopupWatch(PanelApiClient& panel, SessionStore& session,
                                       OverlayHost& overlay);
