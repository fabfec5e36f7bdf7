/*
 * Turns the pieces of a core line into an ActionResult, or into a text that says why the line was
 * dropped. The two coroutines measure their input first: small text is parsed on the calling
 * thread, large text on a QtConcurrent worker, so that a long parse does not hold up the event
 * loop. Both ways use the same parsing code and share no state, so the result does not depend on
 * the size.
 */
#include "core/core_line_decoder.h"

#include <QCoroFuture>
#include <QtConcurrent>
#include <memory>

namespace {

// Line feeds and carriage returns are left out, since CoreLineReader has already split the stream
// at them.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

QByteArray joined(QByteArrayList pieces) {
  if (pieces.size() == 1) return std::move(pieces.front());
  return pieces.join();
}

// The shared pointer keeps the large value from being copied on its way back.
QFuture<std::shared_ptr<DecodedCoreLine>> decodeInBackground(QByteArrayList pieces) {
  // Without mutable the captured pieces would be const, and the move below would copy the list.
  return QtConcurrent::run([pieces = std::move(pieces)]() mutable {
    return std::make_shared<DecodedCoreLine>(decodeCoreLine(std::move(pieces)));
  });
}

QFuture<std::shared_ptr<std::optional<Json>>> parseInBackground(QByteArray text) {
  return QtConcurrent::run([text = std::move(text)] {
    return std::make_shared<std::optional<Json>>(
        parseJson(std::string_view(text.constData(), size_t(text.size()))));
  });
}

}  // namespace

qsizetype utf16Length(QByteArrayView utf8) {
  qsizetype length = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes are skipped, so each character counts once at its lead byte. A lead byte
    // from 0xF0 up counts again, as four-byte characters need a surrogate pair: C3 A9 gives 1, F0
    // 9F 98 80 gives 2.
    if ((byte & 0xC0) != 0x80) ++length;
    if (byte >= 0xF0) ++length;
  }
  return length;
}

bool isLargeCoreText(const QByteArrayList& pieces) {
  qsizetype bytes = 0;
  for (const QByteArray& piece : pieces) bytes += piece.size();
  // One character takes at most 4 bytes, so only lines of a middling size need counting.
  if (bytes < largeCoreLineLength) return false;
  // With the limit at 51,200, this settles lines of 204,800 bytes and up without a count.
  if (bytes >= 4 * largeCoreLineLength) return true;
  qsizetype characters = 0;
  // Each byte is judged by itself, so a character split between two pieces still counts correctly.
  for (const QByteArray& piece : pieces) characters += utf16Length(piece);
  return characters >= largeCoreLineLength;
}

DecodedCoreLine decodeCoreLine(QByteArrayList pieces) {
  QByteArray line = joined(std::move(pieces));
  qsizetype begin = 0;
  qsizetype end = line.size();
  while (begin < end && isBlank(line[begin])) ++begin;
  while (end > begin && isBlank(line[end - 1])) --end;
  // The parser rejects malformed UTF-8 (stray bytes, overlong forms, surrogates).
  std::optional<Json> json =
      parseJson(std::string_view(line.constData() + begin, size_t(end - begin)));
  // Lets go of the raw text before the result is built, as a large line would otherwise be held
  // beside its parsed form.
  line = QByteArray();
  if (!json) return QStringLiteral("not a JSON text in UTF-8");
  try {
    return readActionResult(std::move(*json));
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

QCoro::Task<DecodedCoreLine> decodeCoreLineInBackgroundIfLarge(QByteArrayList pieces) {
  if (!isLargeCoreText(pieces)) co_return decodeCoreLine(std::move(pieces));
  QFuture<std::shared_ptr<DecodedCoreLine>> future = decodeInBackground(std::move(pieces));
  const std::shared_ptr<DecodedCoreLine> decoded = co_await future;
  co_return std::move(*decoded);
}

QCoro::Task<std::optional<Json>> parseJsonInBackgroundIfLarge(QByteArray text) {
  if (!isLargeCoreText({text}))
    co_return parseJson(std::string_view(text.constData(), size_t(text.size())));
  QFuture<std::shared_ptr<std::optional<Json>>> future = parseInBackground(std::move(text));
  const std::shared_ptr<std::optional<Json>> parsed = co_await future;
  co_return std::move(*parsed);
}
