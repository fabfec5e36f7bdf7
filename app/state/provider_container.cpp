#include "state/provider_container.h"

#include <QTimer>

ProviderContainer::~ProviderContainer() {
  // Cells hold subscriptions to each other; while all go, none is looked up.
  destroying_ = true;
  cells_.clear();
}

void ProviderContainer::removeListener(const ProviderKey& key, quint64 id) {
  if (destroying_) return;
  const auto it = cells_.constFind(key);
  if (it != cells_.constEnd() && (*it)->removeListener(id)) releaseIfUnused(key);
}

void ProviderContainer::releaseIfUnused(const ProviderKey& key) {
  if (destroying_) return;
  if (notifying_ > 0) {
    pendingReleases_.push_back(key);
    return;
  }
  const auto it = cells_.find(key);
  if (it == cells_.end() || (*it)->keep() == Keep::kept || (*it)->listenerCount() > 0) return;
  // Keep the cell alive while its own subscriptions to its inputs end.
  const std::shared_ptr<state_detail::CellBase> cell = *it;
  cells_.erase(it);
}

void ProviderContainer::endNotification() {
  if (--notifying_ > 0) return;
  while (!pendingReleases_.empty()) {
    const ProviderKey key = pendingReleases_.back();
    pendingReleases_.pop_back();
    releaseIfUnused(key);
  }
}

void ProviderContainer::report(state_detail::CellBase& cell,
                               std::shared_ptr<const state_detail::Change> change) {
  beginNotification();
  cell.markDependentsStale(stale_);
  queueDeliveries(cell, std::move(change));
  propagate();
  endNotification();
}

void ProviderContainer::tell(state_detail::CellBase& cell,
                             std::shared_ptr<const state_detail::Change> change) {
  beginNotification();
  queueDeliveries(cell, std::move(change));
  propagate();
  endNotification();
}

void ProviderContainer::queueDeliveries(const state_detail::CellBase& cell,
                                        std::shared_ptr<const state_detail::Change> change) {
  // Listeners that start listening after the change do not hear of it.
  for (const quint64 id : cell.listenerIds()) deliveries_.push_back({&cell, id, change});
}

void ProviderContainer::propagate() {
  if (settling_) return;
  settling_ = true;
  while (!stale_.empty()) {
    state_detail::CellBase* cell = stale_.back();
    stale_.pop_back();
    cell->refresh();  // brings its inputs up to date first
  }
  settling_ = false;
  // A listener's own change runs a round of its own, which first delivers what was queued
  // before it: every listener hears the changes in the order they happened.
  while (!deliveries_.empty()) {
    const Delivery delivery = std::move(deliveries_.front());
    deliveries_.pop_front();
    delivery.cell->deliver(delivery.listener, *delivery.change);
  }
}

void ProviderContainer::scheduleReleaseCheck(const state_detail::CellBase& cell) {
  if (cell.keep() == Keep::kept || cell.listenerCount() > 0) return;
  if (releaseChecks_.isEmpty()) QTimer::singleShot(0, this, &ProviderContainer::flushReleaseChecks);
  releaseChecks_.insert(cell.key());
}

void ProviderContainer::flushReleaseChecks() {
  const QSet<ProviderKey> keys = std::exchange(releaseChecks_, {});
  for (const ProviderKey& key : keys) releaseIfUnused(key);
}
