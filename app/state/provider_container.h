#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <any>
#include <memory>
#include <vector>

#include "state/cell.h"
#include "state/notifier.h"
#include "state/providers.h"
#include "state/subscription.h"

class ProviderContainer;

// What a derived computation uses to reach its inputs: watch (recompute on change), watch a
// projection (recompute only when the projected value changes), or read once.
class Ref {
 public:
  Ref(ProviderContainer& container, std::vector<Subscription>& dependencies,
      std::function<void()> invalidate)
      : container_(container), dependencies_(dependencies), invalidate_(std::move(invalidate)) {}

  template <typename P>
  typename P::Value watch(const P& provider);

  template <typename P, typename F>
  auto watch(const P& provider, F projection)
      -> std::decay_t<decltype(projection(std::declval<typename P::Value>()))>;

  template <typename P>
  typename P::Value read(const P& provider);

  ProviderContainer& container() const { return container_; }

 private:
  ProviderContainer& container_;
  std::vector<Subscription>& dependencies_;
  std::function<void()> invalidate_;
};

// The one state container: named providers, created on first use, released when nothing
// listens (unless kept), with start values that replace a provider's build step.
class ProviderContainer : public QObject {
  Q_OBJECT

 public:
  explicit ProviderContainer(QObject* parent = nullptr) : QObject(parent) {}
  ~ProviderContainer() override;

  // The current value, without listening.
  template <typename P>
  typename P::Value read(const P& provider) {
    auto& cell = cellFor(provider);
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
    if (fireImmediately) {
      const typename P::Value current = cell.value();
      cell.fire(current);
    }
    return subscription;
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

 private:
  template <typename P>
  state_detail::ValueCell<typename P::Value>& cellFor(const P& provider);

  // A provider read without listeners stays until the event loop turns, then goes if unused.
  void scheduleReleaseCheck(const state_detail::CellBase& cell);
  void flushReleaseChecks();

  QHash<ProviderKey, std::shared_ptr<state_detail::CellBase>> cells_;
  QSet<ProviderKey> releaseChecks_;
  bool destroying_ = false;
  QHash<ProviderKey, std::any> startValues_;
  std::vector<ProviderKey> pendingReleases_;
  int notifying_ = 0;
};

namespace state_detail {

template <typename T>
Subscription ValueCell<T>::addListener(Listener listener) {
  const quint64 id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  ++listenerCount_;
  return Subscription([container = QPointer<ProviderContainer>(&container_), key = key_, id] {
    if (container) container->removeListener(key, id);
  });
}

template <typename T>
void ValueCell<T>::notify(const T& previous, const T& next) {
  container_.beginNotification();
  std::vector<quint64> ids;
  ids.reserve(listeners_.size());
  for (const auto& [id, listener] : listeners_) ids.push_back(id);
  for (const quint64 id : ids) {
    const auto it = listeners_.find(id);
    if (it == listeners_.end()) continue;
    const Listener listener = it->second;  // a listener may unsubscribe itself while it runs
    listener(previous, next);
  }
  container_.endNotification();
}

template <typename T, typename N>
class StateCell : public ValueCell<T> {
 public:
  template <typename P>
  StateCell(ProviderContainer& container, const P& provider, const std::any* start)
      : ValueCell<T>(container, provider.key(), provider.name(), provider.keep()),
        notifier_(provider.makeNotifier()) {
    Notifier<T>& base = *notifier_;
    base.container_ = &container;
    base.differs_ = provider.differs();
    if (start)
      base.state_ = std::any_cast<T>(*start);
    else if (provider.build())
      base.state_ = provider.build()();
    else
      base.state_ = base.build();
    base.report_ = [this](const T& previous, const T& next) { this->notify(previous, next); };
  }

  const T& value() const override { return notifier_->state(); }
  N& notifier() { return *notifier_; }

 private:
  std::unique_ptr<N> notifier_;
};

template <typename T>
class DerivedCell : public ValueCell<T> {
 public:
  template <typename P>
  DerivedCell(ProviderContainer& container, const P& provider)
      : ValueCell<T>(container, provider.key(), provider.name(), provider.keep()),
        compute_(provider.compute()) {
    value_ = evaluate();
  }

  const T& value() const override { return value_; }

 private:
  T evaluate() {
    std::vector<Subscription> next;
    Ref ref(this->container_, next, [this] { recompute(); });
    T value = compute_(ref);
    dependencies_ = std::move(next);  // the old inputs are let go only after the new are held
    // An asynchronous computation that waits or fails keeps showing its last value.
    if constexpr (isAsyncValue<T>) value = value.carrying(value_.value);
    return value;
  }

  void recompute() {
    if (computing_) {
      dirty_ = true;
      return;
    }
    computing_ = true;
    do {
      dirty_ = false;
      T value = evaluate();
      if (qv::valueEqual(value_, value)) continue;
      T previous = std::exchange(value_, std::move(value));
      this->notify(previous, value_);
    } while (dirty_);
    computing_ = false;
  }

  std::function<T(Ref&)> compute_;
  std::vector<Subscription> dependencies_;
  T value_{};
  bool computing_ = false;
  bool dirty_ = false;
};

template <typename T>
class StreamCell : public ValueCell<AsyncValue<T>> {
 public:
  template <typename P>
  StreamCell(ProviderContainer& container, const P& provider)
      : ValueCell<AsyncValue<T>>(container, provider.key(), provider.name(), provider.keep()),
        open_(provider.open()) {
    start();
  }

  const AsyncValue<T>& value() const override { return value_; }

 private:
  void start() {
    std::vector<Subscription> next;
    Ref ref(this->container_, next, [this] { restart(); });
    AsyncSink<T> sink{
        [this](const T& value) { accept(AsyncValue<T>::data(value)); },
        [this](const QString& message) { accept(AsyncValue<T>::failure(message, value_.value)); }};
    source_ = open_(ref, std::move(sink));
    dependencies_ = std::move(next);
  }

  void restart() {
    source_.reset();
    accept(AsyncValue<T>::loading(value_.value));
    start();
  }

  void accept(AsyncValue<T> next) {
    if (value_ == next) return;
    AsyncValue<T> previous = std::exchange(value_, std::move(next));
    this->notify(previous, value_);
  }

  std::function<Subscription(Ref&, AsyncSink<T>)> open_;
  std::vector<Subscription> dependencies_;
  AsyncValue<T> value_;
  Subscription source_;  // declared last: the source stops first
};

}  // namespace state_detail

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
  dependencies_.push_back(container_.listen(
      provider, [invalidate = invalidate_](const typename P::Value&, const typename P::Value&) {
        invalidate();
      }));
  return container_.read(provider);
}

template <typename P, typename F>
auto Ref::watch(const P& provider, F projection)
    -> std::decay_t<decltype(projection(std::declval<typename P::Value>()))> {
  using U = std::decay_t<decltype(projection(std::declval<typename P::Value>()))>;
  const U current = projection(container_.read(provider));
  auto last = std::make_shared<U>(current);
  dependencies_.push_back(
      container_.listen(provider, [invalidate = invalidate_, projection, last](
                                      const typename P::Value&, const typename P::Value& next) {
        U projected = projection(next);
        if (qv::valueEqual(*last, projected)) return;
        *last = std::move(projected);
        invalidate();
      }));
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
