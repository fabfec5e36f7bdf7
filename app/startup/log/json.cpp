/*
 * Converts between text and Json, reporting malformed text as nullopt.
 */
#include "startup/log/json.h"

std::optional<Json> parseJson(std::string_view text) {
  Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

QByteArray jsonBytes(const Json& json) {
  // Invalid UTF-8 becomes the replacement character; the default handler would throw.
  const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
  return QByteArray(text.data(), qsizetype(text.size()));
}
