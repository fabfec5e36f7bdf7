/*
 * Runs a chain of waits that ends in at most one dialog: start delay, remote configuration,
 * notices, popup delay. The chain begins in the constructor, and the session flag is checked only
 * after the configuration has loaded. A failure of either request ends it silently with the flag
 * unchanged.
 */
#include "pages/account/notice_popup_watch.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>

#include "controls/overlay_host.h"
#include "pages/account/notice_popup_dialog.h"
#include "pages/account/notice_records.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"

NoticePopupWatch::NoticePopupWatch(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("noticePopupWatch"));
  hide();
  start();
}

QCoro::Task<> NoticePopupWatch::start() {
  QPointer<NoticePopupWatch> self(this);
  co_await QCoro::sleepFor(services_.startDelay);
  // The wait may outlast the widget, so self is tested before members are touched again.
  if (!self) co_return;
  try {
    // A local copy keeps the closure alive through the wait even if the watch is deleted.
    const auto loadConfig = services_.loadRemoteConfig;
    co_await loadConfig();
  } catch (...) {
    co_return;
  }
  if (!self || services_.session.noticePopupShown) co_return;
  co_await showNoticePopup();
}

QCoro::Task<> NoticePopupWatch::showNoticePopup() {
  QPointer<NoticePopupWatch> self(this);
  SessionStore& session = services_.session;
  const auto fetch = services_.fetchNotices;
  Json notices;
  try {
    notices = co_await fetch();
  } catch (...) {
    co_return;
  }
  const std::optional<NoticePopup> popup = self ? firstPopupNotice(notices) : std::nullopt;
  // An answer with nothing to pop up also uses up the run's one check, so a later watch skips the
  // fetch.
  if (!popup) {
    session.noticePopupShown = true;
    co_return;
  }
  QTimer::singleShot(services_.popupDelay, this, [this, popup = *popup] {
    QWidget* owner = parentWidget() ? parentWidget() : this;
    auto* dialog = new NoticePopupDialog(popup.title, popup.content, window());
    services_.session.noticePopupShown = true;
    services_.overlay.showDialog<bool>(dialog, owner);
  });
}

// The caller gets an unparented widget whose start delay is already running; panel, session and
// overlay are held by reference and must outlive it.
NoticePopupWatch* makeNoticePopupWatch(PanelApiClient& panel, SessionStore& session,
                                       OverlayHost& overlay) {
  std::function<QCoro::Task<>()> loadConfig = [&panel]() -> QCoro::Task<> {
    co_await panel.resolver().loadRemoteConfig();
  };
  std::function<QCoro::Task<Json>()> fetch = [&panel] { return panel.fetchNotices(); };
  return new NoticePopupWatch({session, overlay, std::move(loadConfig), std::move(fetch)});
}
