/*
 * Makes random ids by drawing 16 bytes from Qt's global generator and overwriting six of their
 * bits.
 */
#include "shell/common_message.h"

#include <QRandomGenerator>

QString makeUuidV4() {
  std::array<quint8, 16> bytes;
  QRandomGenerator& random = *QRandomGenerator::global();
  for (quint8& byte : bytes) byte = quint8(random.bounded(256));
  // The other bits stay random: 0xA7 becomes 0x47 here, and 0x3C becomes 0xBC in byte 8.
  bytes[6] = (bytes[6] & 0x0F) | 0x40;
  bytes[8] = (bytes[8] & 0x3F) | 0x80;
  QString hex;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) hex += u'-';
    hex += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0'));
  }
  return hex;
}
