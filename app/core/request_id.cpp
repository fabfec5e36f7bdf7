#include "core/request_id.h"

#include <QRandomGenerator>
#include <chrono>

QString makeRequestIdSuffix() {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  QString suffix = QString::number(micros);
  QRandomGenerator random(QRandomGenerator::system()->generate());
  for (int i = 0; i < 8; ++i) suffix += QChar(u'a' + random.bounded(26));
  return suffix;
}

QString makeRequestId(ActionMethod method) {
  return enumToWire(method) + u'#' + makeRequestIdSuffix();
}
