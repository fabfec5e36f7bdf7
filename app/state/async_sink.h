#pragma once

#include <QString>
#include <functional>

// Where an asynchronous source delivers, on the UI thread: each new value, or a failure text.
template <typename T>
struct AsyncSink {
  std::function<void(const T&)> data;
  std::function<void(const QString&)> error;
};
