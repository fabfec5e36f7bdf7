/*
 * Recognises import addresses by their scheme and turns raw bytes into text.
 */
#include "pages/profiles/editor_text_import.h"

#include <QRegularExpression>
#include <QStringDecoder>

bool isUrl(const QString& text) {
  static const QRegularExpression scheme(QStringLiteral("^(http|https|ftp)://"));
  return scheme.match(text).hasMatch();
}

std::optional<QString> decodeUtf8Strictly(const QByteArray& bytes) {
  // Stateless makes a sequence cut off at the end an error too.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}
