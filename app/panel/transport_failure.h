#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

#include "panel/http_answer.h"
#include "base/enum_table.h"

QUORVANE_ENUM(TransportFailureKind, connectionTimeout, sendTimeout, receiveTimeout, badCertificate,
              badResponse, cancelled, connectionError, unknown)

// A request that ended without an answer the caller accepts. `error` and `message` are either
// absent; `mayHaveReachedServer` is false only when no byte of the request left this machine.
class TransportFailure : public std::exception {
 public:
  TransportFailure(TransportFailureKind kind, QString method, QString url,
                   std::optional<HttpAnswer> response, std::optional<QString> error,
                   std::optional<QString> message, bool mayHaveReachedServer);

  TransportFailureKind kind;
  QString method;
  QString url;
  std::optional<HttpAnswer> response;
  std::optional<QString> error;
  std::optional<QString> message;
  bool mayHaveReachedServer;

  // "TransportFailure [kind]: " followed by the message, or the error when there is no message.
  QString textForm() const;
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;
};
