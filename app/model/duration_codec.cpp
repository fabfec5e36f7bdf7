/*
 * Formats a duration by integer division, with the sign written once up front: 3'723'000'045
 * microseconds become "1:02:03.000045", and minus 1.5 seconds "-0:00:01.500000".
 */
#include "model/duration_codec.h"

void DurationCodec::appendText(QString& out, const std::chrono::microseconds& member) {
  const qint64 total = member.count();
  const qint64 magnitude = total < 0 ? -total : total;
  if (total < 0) out += u'-';
  out += QStringLiteral("%1:%2:%3.%4")
             .arg(magnitude / 3'600'000'000)
             .arg(magnitude / 60'000'000 % 60, 2, 10, QLatin1Char('0'))
             .arg(magnitude / 1'000'000 % 60, 2, 10, QLatin1Char('0'))
             .arg(magnitude % 1'000'000, 6, 10, QLatin1Char('0'));
}
