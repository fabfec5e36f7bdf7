#pragma once

#include <QFuture>
#include <QPromise>
#include <memory>
#include <stdexcept>

#include "state/provider_container.h"

// The data of an asynchronous provider as a future: at once when it holds data, else the first
// data it gets; a failure before that fails the future with the failure text. The provider is
// listened to, and so kept, until then.
template <typename P>
QFuture<typename P::Value::Carried> asyncData(ProviderContainer& container, const P& provider) {
  using T = typename P::Value::Carried;
  const auto promise = std::make_shared<QPromise<T>>();
  QFuture<T> future = promise->future();
  promise->start();
  const auto settle = [promise](const AsyncValue<T>& state) {
    if (state.hasData())
      promise->addResult(*state.value);
    else if (state.hasError())
      promise->setException(std::make_exception_ptr(std::runtime_error(state.error.toStdString())));
    else
      return false;
    promise->finish();
    return true;
  };
  if (settle(container.read(provider))) return future;
  const auto subscription = std::make_shared<Subscription>();
  *subscription = container.listen(provider, [settle, subscription](const auto&, const auto& next) {
    if (settle(next)) subscription->reset();
  });
  return future;
}
