#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "state/provider_key.h"
#include "state/subscription.h"

class ProviderContainer;

namespace state_detail {

// A reported change on its way to the listeners.
class Change {
 public:
  virtual ~Change() = default;
};

template <typename T>
class ValueChange final : public Change {
 public:
  ValueChange(T previous, T next) : previous(std::move(previous)), next(std::move(next)) {}
  const T previous;
  const T next;
};

// One provider's live state inside the container. Other cells that watch it are its dependents:
// they are marked stale when it changes and brought up to date before any listener hears of it.
class CellBase {
 public:
  using Delivery = std::function<void(const Change&)>;

  CellBase(ProviderContainer& container, ProviderKey key, QString name, Keep keep)
      : container_(container), key_(std::move(key)), name_(std::move(name)), keep_(keep) {}
  virtual ~CellBase() = default;

  const ProviderKey& key() const { return key_; }
  const QString& name() const { return name_; }
  Keep keep() const { return keep_; }
  int listenerCount() const { return int(listeners_.size() + dependents_.size()); }
  // Counts the reported changes, so that a dependent can tell whether it has seen the latest.
  quint64 version() const { return version_; }

  // Recomputes a stale value whose inputs changed; values that are set are always current.
  virtual void refresh() {}

  Subscription addDependent(CellBase& dependent);
  // True when the listener or dependent was there and is now gone.
  bool removeListener(quint64 id);

  // Marks this cell and, through it, every cell that depends on it; the newly marked go to stale.
  void markDependentsStale(std::vector<CellBase*>& stale);
  std::vector<quint64> listenerIds() const;
  // Hands the change to one listener, unless it stopped listening meanwhile.
  void deliver(quint64 id, const Change& change) const;

 protected:
  Subscription addDelivery(Delivery delivery);
  // Dependents go stale at once; listeners hear of the change once the dependents are current.
  void report(std::shared_ptr<const Change> change);
  // Tells the listeners only: nothing changed for the dependents.
  void tell(std::shared_ptr<const Change> change);

  ProviderContainer& container_;
  bool stale_ = false;

 private:
  Subscription subscription(quint64 id);

  ProviderKey key_;
  QString name_;
  Keep keep_;
  std::map<quint64, std::shared_ptr<const Delivery>> listeners_;
  std::map<quint64, CellBase*> dependents_;
  quint64 nextId_ = 0;
  quint64 version_ = 0;
};

template <typename T>
class ValueCell : public CellBase {
 public:
  using Listener = std::function<void(const T& previous, const T& next)>;
  using CellBase::CellBase;

  virtual const T& value() const = 0;

  Subscription addListener(Listener listener) {
    return addDelivery([listener = std::move(listener)](const Change& change) {
      const auto& values = static_cast<const ValueChange<T>&>(change);
      listener(values.previous, values.next);
    });
  }
  // Tells the listeners of the current value, as if it had just been set.
  void fire() { tell(std::make_shared<const ValueChange<T>>(value(), value())); }

 protected:
  void notify(const T& previous, const T& next) {
    report(std::make_shared<const ValueChange<T>>(previous, next));
  }
};

}  // namespace state_detail
