#include "controls/pop_guard.h"

#include <QList>
#include <QPointer>
#include <algorithm>

PopGuard::PopGuard(QWidget* guarded, OnPop onPop, BackBlock* block)
    : QObject(guarded), onPop_(std::move(onPop)) {
  if (block) hold_.emplace(block->hold());
}

QCoro::Task<bool> PopGuard::allowPop(QWidget* route) {
  QList<QPointer<PopGuard>> guards;
  for (PopGuard* guard : route->findChildren<PopGuard*>()) guards.append(guard);
  std::reverse(guards.begin(), guards.end());
  for (const QPointer<PopGuard>& guard : guards) {
    if (!guard) continue;
    const OnPop onPop = guard->onPop_;
    QCoro::Task<bool> asking = onPop();
    const bool allowed = co_await std::move(asking);
    if (!allowed) co_return false;
  }
  co_return true;
}
