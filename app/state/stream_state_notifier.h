#pragma once

#include "state/provider_container.h"

// The notifier of a settable asynchronous provider kept in step with a stream provider: each
// delivered value replaces the state; while the stream loads again or after its failure, the
// state keeps the value it carries, which may be one set through this notifier.
template <typename T>
class StreamStateNotifier : public Notifier<AsyncValue<T>> {
 protected:
  explicit StreamStateNotifier(const StreamProvider<T>& stream) : stream_(stream) {}

  AsyncValue<T> build() override {
    this->follow(stream_, [this](const AsyncValue<T>& next) {
      this->setState(next.carrying(this->state().value));
    });
    return this->container().read(stream_);
  }

 private:
  const StreamProvider<T>& stream_;
};
