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
  if (!services_.noticeDone) notice_.start();
  if (!services_.checkInDone) checkIn_.start();
}

QCoro::Task<> DashboardPrompts::popNotice() {
  const QPointer<DashboardPrompts> self(this);
  std::optional<PanelNotice> notice;
  try {
    notice = dashboardNotice(co_await services_.fetchNotices());
  } catch (...) {
    co_return;
  }
  if (!self || !notice || services_.noticeDone) co_return;
  services_.noticeDone = true;
  services_.showNotice(*notice);
}

void DashboardPrompts::offerCheckIn() {
  if (services_.checkInDone || !services_.checkInOffered()) return;
  services_.checkInDone = true;
  services_.showCheckIn();
}
