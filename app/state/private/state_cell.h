/*
 * Keeps a settable value inside its notifier: the constructor wires the notifier and picks its
 * first state, and later changes the notifier reports go out through notify().
 */
#pragma once

#include <any>
#include <memory>

#include "state/cell.h"
#include "state/notifier.h"

namespace state_detail {

template <typename T, typename N>
class StateCell : public ValueCell<T> {
 public:
  template <typename P>
  StateCell(ProviderContainer& container, const P& provider, const std::any* start)
      : ValueCell<T>(container, provider.key(), provider.name(), provider.keep()),
        notifier_(provider.makeNotifier()) {
    Notifier<T>& base = *notifier_;
    // Set before build(), which may already read or follow other providers through the container.
    base.container_ = &container;
    base.differs_ = provider.differs();
    // A start value wins over the provider's build function, which wins over the notifier's own
    // build().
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

}  // namespace state_detail
