/*
 * Keeps a cell's listeners and dependents, hands out subscriptions that remove them, and spreads
 * staleness to the cells that depend on it. report() raises the version before passing the change
 * to the container, so a dependent comparing versions notices it; tell() leaves the version alone.
 * Delivery goes by id, so a listener removed after listenerIds() was taken is skipped.
 */
#include "state/cell.h"

#include <QPointer>

#include "state/provider_container.h"

namespace state_detail {

Subscription CellBase::addDependent(CellBase& dependent) {
  const quint64 id = nextId_++;
  dependents_.emplace(id, &dependent);
  return subscription(id);
}

Subscription CellBase::addDelivery(Delivery delivery) {
  const quint64 id = nextId_++;
  listeners_.emplace(id, std::make_shared<const Delivery>(std::move(delivery)));
  return subscription(id);
}

Subscription CellBase::subscription(quint64 id) {
  // The container is held weakly, so ending a subscription after the container is gone does
  // nothing.
  return Subscription([container = QPointer<ProviderContainer>(&container_), key = key_, id] {
    if (container) container->removeListener(key, id);
  });
}

bool CellBase::removeListener(quint64 id) {
  // Both maps draw ids from one counter, so an id is never in both.
  return listeners_.erase(id) > 0 || dependents_.erase(id) > 0;
}

void CellBase::markDependentsStale(std::vector<CellBase*>& stale) {
  // The starting cell only seeds the walk; being the start neither marks it nor adds it to stale.
  std::vector<CellBase*> marking{this};
  while (!marking.empty()) {
    const CellBase* cell = marking.back();
    marking.pop_back();
    for (const auto& [id, dependent] : cell->dependents_) {
      if (dependent->stale_) continue;  // its own dependents are marked already
      dependent->stale_ = true;
      stale.push_back(dependent);
      marking.push_back(dependent);
    }
  }
}

std::vector<quint64> CellBase::listenerIds() const {
  std::vector<quint64> ids;
  ids.reserve(listeners_.size());
  for (const auto& [id, delivery] : listeners_) ids.push_back(id);
  return ids;
}

void CellBase::deliver(quint64 id, const Change& change) const {
  const auto it = listeners_.find(id);
  if (it == listeners_.end()) return;
  const std::shared_ptr<const Delivery> delivery = it->second;  // it may unsubscribe meanwhile
  (*delivery)(change);
}

void CellBase::report(std::shared_ptr<const Change> change) {
  ++version_;
  container_.report(*this, std::move(change));
}

void CellBase::tell(std::shared_ptr<const Change> change) {
  container_.tell(*this, std::move(change));
}

}  // namespace state_detail
