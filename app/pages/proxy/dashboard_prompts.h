#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "base/json.h"
#include "pages/proxy/panel_notice.h"

// What the dashboard offers once per run when it is first shown: after 0.5 s the panel's notice
// in a popup, after 0.8 s the daily check-in when the remote configuration offers it. They come
// one after the other: the check-in waits until the notice is known and its popup closed. The
// timers belong to the page: destroying the prompts before they fire shows neither.
class DashboardPrompts : public QObject {
  Q_OBJECT

 public:
  static constexpr int noticeDelayMs = 500;
  static constexpr int checkInDelayMs = 800;

  struct Services {
    // The panel's notices (a failure shows nothing).
    std::function<QCoro::Task<Json>()> fetchNotices;
    // Shows the popup; done when it closes.
    std::function<QCoro::Task<>(const PanelNotice&)> showNotice;
    // Whether the remote configuration offers the check-in now.
    std::function<bool()> checkInOffered;
    std::function<void()> showCheckIn;
    // The run's flags: set once the notice or the check-in was shown.
    bool& noticeDone;
    bool& checkInDone;
  };

  explicit DashboardPrompts(Services services, QObject* parent = nullptr);

  // Arms both timers (those already done this run stay off).
  void start();

 private:
  QCoro::Task<> popNotice();
  void offerCheckIn();

  void noticeSettled();

  Services services_;
  // The notice is being fetched or shown; the check-in waits for it.
  bool noticePending_ = false;
  bool checkInWaiting_ = false;
  QTimer notice_;
  QTimer checkIn_;
};
