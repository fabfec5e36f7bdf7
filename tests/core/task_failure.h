#pragma once

#include <QCoroTask>
#include <QString>

#include "core/core_config_error.h"

// The CoreConfigError text that ends the task, empty when it ends well. Waiting on a throwing
// task directly would never return.
template <typename T>
QCoro::Task<QString> failureOf(QCoro::Task<T> task) {
  QString text;
  try {
    co_await task;
  } catch (const CoreConfigError& error) {
    text = error.text();
  }
  co_return text;
}
