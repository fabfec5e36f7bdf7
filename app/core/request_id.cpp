#include "core/request_id.h"

#include <QRandomGenerator>
#include <chrono>

QString makeRequestIdSuffix() {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  QString suffix = QString::number(micros);
  // The shared generator: seeding one of its own per id cost more than the rest of a request.
  QRandomGenerator& random = *QRandomGenerator::global();
  for (int i = 0; i < 8; ++i) suffix += QChar(u'a' + random.bounded(26));
  return suffix;
}

QString makeRequestId(ActionMethod method) {
  return enumToWire(method) + u'#' + makeRequestIdSuffix();
}
