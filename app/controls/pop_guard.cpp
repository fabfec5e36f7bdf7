/*
 * Collects the guards under a route, orders them from the innermost outwards and asks them one at
 * a time until one refuses. A route without guards may pop. Since an answer can take a while, the
 * guards are held in QPointers and those destroyed meanwhile are skipped.
 */
#include "controls/pop_guard.h"

#include <QList>
#include <QPointer>
#include <algorithm>

PopGuard::PopGuard(QWidget* guarded, OnPop onPop, BackBlock* block)
    : QObject(guarded), onPop_(std::move(onPop)) {
  if (block) hold_.emplace(block->hold());
}

namespace {

int depthBelow(const QObject* object, const QObject* route) {
  int depth = 0;
  for (; object && object != route; object = object->parent()) ++depth;
  return depth;
}

}  // namespace

QCoro::Task<bool> PopGuard::allowPop(QWidget* route) {
  QList<PopGuard*> found = route->findChildren<PopGuard*>();
  // Deepest first; of guards at one depth, the one made last.
  std::reverse(found.begin(), found.end());
  std::stable_sort(found.begin(), found.end(), [route](const PopGuard* a, const PopGuard* b) {
    return depthBelow(a, route) > depthBelow(b, route);
  });
  QList<QPointer<PopGuard>> guards(found.cbegin(), found.cend());
  for (const QPointer<PopGuard>& guard : guards) {
    if (!guard) continue;
    // The callback is copied because the guard, and onPop_ with it, may be destroyed during the
    // wait.
    const OnPop onPop = guard->onPop_;
    QCoro::Task<bool> asking = onPop();
    const bool allowed = co_await std::move(asking);
    if (!allowed) co_return false;
  }
  co_return true;
}
