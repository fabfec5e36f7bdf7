/*
 * Builds the exception for a failed request and renders its text once, at construction, so what()
 * only returns a stored pointer and cannot throw.
 */
#include "panel/transport_failure.h"

// what_ is declared last in the class, so textForm() runs after kind, error and message are set;
// declared earlier, it would read members not yet constructed.
TransportFailure::TransportFailure(TransportFailureKind kind, QString method, QString url,
                                   std::optional<HttpAnswer> response, std::optional<QString> error,
                                   std::optional<QString> message, bool mayHaveReachedServer)
    : kind(kind),
      method(std::move(method)),
      url(std::move(url)),
      response(std::move(response)),
      error(std::move(error)),
      message(std::move(message)),
      mayHaveReachedServer(mayHaveReachedServer),
      what_(textForm().toStdString()) {}

QString TransportFailure::textForm() const {
  return QStringLiteral("TransportFailure [%1]: %2")
      .arg(enumToWire(kind), message.value_or(error.value_or(QString())));
}
