#pragma once

#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "state/provider_key.h"
#include "state/subscription.h"

class ProviderContainer;

namespace state_detail {

// One provider's live state inside the container.
class CellBase {
 public:
  CellBase(ProviderContainer& container, ProviderKey key, QString name, Keep keep)
      : container_(container), key_(std::move(key)), name_(std::move(name)), keep_(keep) {}
  virtual ~CellBase() = default;

  const ProviderKey& key() const { return key_; }
  const QString& name() const { return name_; }
  Keep keep() const { return keep_; }
  int listenerCount() const { return listenerCount_; }

  // True when the listener was there and is now gone.
  virtual bool removeListener(quint64 id) = 0;

 protected:
  ProviderContainer& container_;
  ProviderKey key_;
  QString name_;
  Keep keep_;
  int listenerCount_ = 0;
};

template <typename T>
class ValueCell : public CellBase {
 public:
  using Listener = std::function<void(const T& previous, const T& next)>;
  using CellBase::CellBase;

  virtual const T& value() const = 0;

  Subscription addListener(Listener listener);
  bool removeListener(quint64 id) override {
    if (listeners_.erase(id) == 0) return false;
    --listenerCount_;
    return true;
  }
  // Tells the listeners of the current value, as if it had just been set.
  void fire(const T& current) { notify(current, current); }

 protected:
  // Tells every listener; listeners added or removed meanwhile are honoured.
  void notify(const T& previous, const T& next);

 private:
  std::map<quint64, Listener> listeners_;
  quint64 nextId_ = 0;
};

}  // namespace state_detail
