#pragma once

#include <QString>
#include <optional>

#include "model/result_type.h"
#include "base/record.h"

// The outcome of an operation: a success carries data and an empty message, an error a message
// and no data.
template <typename T>
struct Result {
  std::optional<T> data;
  ResultType type = ResultType::success;
  QString message;

  static Result success(T data) { return Result{std::move(data), ResultType::success, QString()}; }
  static Result error(QString message) {
    return Result{std::nullopt, ResultType::error, std::move(message)};
  }

  QUORVANE_RECORD(Result, data, type, message)
  QUORVANE_RECORD_TYPE_ARGUMENTS(T)
};
