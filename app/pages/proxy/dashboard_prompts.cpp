#include "pages/proxy/dashboard_prompts.h"

#include <QPointer>

DashboardPrompts::DashboardPrompts(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  notice_.setSingleShot(true);
  notice_.setInterval(noticeDelayMs);
  checkIn_.setSingleShot(true);
  checkIn_.setInterval(checkInDelayMs);
  connect(&notice_, &QTimer::timeout, this, [this] { auto run = popNotice(); });
  connect(&checkIn_, &QTimer::timeout, this, &DashboardPrompts::offerCheckIn);
}

void DashboardPrompts::start() {
  noticePending_ = !services_.noticeDone;
  if (noticePending_) notice_.start();
  if (!services_.checkInDone) checkIn_.start();
}

QCoro::Task<> DashboardPrompts::popNotice() {
  const QPointer<DashboardPrompts> self(this);
  std::optional<PanelNotice> notice;
  try {
    notice = dashboardNotice(co_await services_.fetchNotices());
  } catch (...) {
    notice.reset();
  }
  if (!self) co_return;
  if (notice && !services_.noticeDone) {
    services_.noticeDone = true;
    co_await services_.showNotice(*notice);
    if (!self) co_return;
  }
  noticeSettled();
}

void DashboardPrompts::noticeSettled() {
  noticePending_ = false;
  if (!checkInWaiting_) return;
  checkInWaiting_ = false;
  offerCheckIn();
}

void DashboardPrompts::offerCheckIn() {
  if (noticePending_) {
    checkInWaiting_ = true;
    return;
  }
  if (services_.checkInDone || !services_.checkInOffered()) return;
  services_.checkInDone = true;
  services_.showCheckIn();
}
