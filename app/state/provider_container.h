#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <any>
#include <deque>
#include <memory>
#include <vector>

#include "state/cell.h"
#include "state/context_listener.h"
#include "state/notifier.h"
#include "state/private/derived_cell.h"
#include "state/private/state_cell.h"
#include "state/private/stream_cell.h"
#include "state/providers.h"
#include "state/ref.h"
#include "state/subscription.h"

// The one state container: named providers, created on first use, released when nothing
// listens (unless kept), with start values that replace a provider's build step.
//
// A change reaches the listeners in two steps: first every derived value that depends on it is
// brought up to date, each once and after its inputs; then the listeners hear of every change, in
// the order the changes happened. A listener therefore never sees a mix of new and old inputs.
class ProviderContainer : public QObject {
  Q_OBJECT

 public:
  explicit ProviderContainer(QObject* parent = nullptr) : QObject(parent) {}
  ~ProviderContainer() override;

  // The current value, without listening.
  template <typename P>
  typename P::Value read(const P& provider) {
    auto& cell = cellFor(provider);
    cell.refresh();
    scheduleReleaseCheck(cell);
    return cell.value();
  }

  template <SettableProvider P>
  typename P::NotifierType& notifier(const P& provider) {
    auto& cell = static_cast<state_detail::StateCell<typename P::Value, typename P::NotifierType>&>(
        cellFor(provider));
    scheduleReleaseCheck(cell);
    return cell.notifier();
  }

  // Calls the listener with the previous and the new value on every reported change.
  template <typename P>
  Subscription listen(
      const P& provider,
      std::function<void(const typename P::Value&, const typename P::Value&)> listener,
      bool fireImmediately = false) {
    auto& cell = cellFor(provider);
    Subscription subscription = cell.addListener(std::move(listener));
    if (fireImmediately) cell.fire();
    return subscription;
  }

  // Listens until the context is destroyed, calling the listener on the context's thread.
  template <typename P, typename F>
  void listen(const P& provider, QObject* context, F listener) {
    using V = typename P::Value;
    auto* holder = new ContextListener(context, this);
    holder->hold(listen(provider, [context = QPointer<QObject>(context), listener](
                                      const V& previous, const V& next) {
      if (!context) return;
      if (context->thread() == QThread::currentThread())
        listener(previous, next);
      else
        QMetaObject::invokeMethod(
            context, [listener, previous, next] { listener(previous, next); },
            Qt::QueuedConnection);
    }));
  }

  // Takes the place of the provider's build step for the life of the container.
  template <typename P>
  void setStartValue(const P& provider, typename P::Value value) {
    startValues_.insert(provider.key(), std::any(std::move(value)));
  }

  template <typename P>
  bool isAlive(const P& provider) const {
    return cells_.contains(provider.key());
  }

  // Called by subscriptions and cells. A released cell without listeners goes now, or after the
  // running notification when one is under way.
  void removeListener(const ProviderKey& key, quint64 id);
  void releaseIfUnused(const ProviderKey& key);
  void beginNotification() { ++notifying_; }
  void endNotification();
  // A cell changed: its dependents go stale, then its listeners hear of it.
  void report(state_detail::CellBase& cell, std::shared_ptr<const state_detail::Change> change);
  // Only the cell's listeners hear of the change.
  void tell(state_detail::CellBase& cell, std::shared_ptr<const state_detail::Change> change);

 private:
  friend class Ref;

  struct Delivery {
    const state_detail::CellBase* cell;
    quint64 listener;
    std::shared_ptr<const state_detail::Change> change;
  };

  template <typename P>
  state_detail::ValueCell<typename P::Value>& cellFor(const P& provider);

  void queueDeliveries(const state_detail::CellBase& cell,
                       std::shared_ptr<const state_detail::Change> change);
  // Brings the stale values up to date, then delivers what is queued; a change reported while
  // values are brought up to date waits for the running round.
  void propagate();

  // A provider read without listeners stays until the event loop turns, then goes if unused.
  void scheduleReleaseCheck(const state_detail::CellBase& cell);
  void flushReleaseChecks();

  QHash<ProviderKey, std::shared_ptr<state_detail::CellBase>> cells_;
  QSet<ProviderKey> releaseChecks_;
  bool destroying_ = false;
  QHash<ProviderKey, std::any> startValues_;
  std::vector<ProviderKey> pendingReleases_;
  int notifying_ = 0;
  // Cells are not released while a notification runs, so these pointers stay valid.
  std::vector<state_detail::CellBase*> stale_;
  std::deque<Delivery> deliveries_;
  bool settling_ = false;
};

template <typename P>
state_detail::ValueCell<typename P::Value>& ProviderContainer::cellFor(const P& provider) {
  using T = typename P::Value;
  const ProviderKey key = provider.key();
  if (const auto it = cells_.constFind(key); it != cells_.constEnd())
    return static_cast<state_detail::ValueCell<T>&>(**it);
  std::shared_ptr<state_detail::ValueCell<T>> cell;
  if constexpr (SettableProvider<P>) {
    const auto start = startValues_.constFind(key);
    cell = std::make_shared<state_detail::StateCell<T, typename P::NotifierType>>(
        *this, provider, start == startValues_.constEnd() ? nullptr : &*start);
  } else if constexpr (StreamedProvider<P>) {
    cell = std::make_shared<state_detail::StreamCell<typename T::Carried>>(*this, provider);
  } else {
    cell = std::make_shared<state_detail::DerivedCell<T>>(*this, provider);
  }
  cells_.insert(key, cell);
  return *cell;
}

template <typename P>
typename P::Value Ref::watch(const P& provider) {
  auto& cell = container_.cellFor(provider);
  cell.refresh();
  dependencies_.watch(cell, dependent_);
  return cell.value();
}

template <typename P, typename F>
auto Ref::watch(const P& provider, F projection)
    -> std::decay_t<decltype(projection(std::declval<typename P::Value>()))> {
  using U = std::decay_t<decltype(projection(std::declval<typename P::Value>()))>;
  auto& cell = container_.cellFor(provider);
  cell.refresh();
  const U current = projection(cell.value());
  dependencies_.watch(cell, dependent_, projection, current);
  return current;
}

template <typename P>
typename P::Value Ref::read(const P& provider) {
  return container_.read(provider);
}

template <typename T>
template <typename P, typename F>
void Notifier<T>::follow(const P& provider, F onChange) {
  followed_.push_back(container_->listen(
      provider,
      [onChange](const typename P::Value&, const typename P::Value& next) { onChange(next); }));
}
