/*
 * Parses text through a SAX builder, prints values as compact text, and throws the reading errors
 * with an excerpt of the value.
 */
#include "base/json.h"

#include "base/private/json_dom_builder.h"

std::optional<Json> parseJson(std::string_view text) {
  Json json;
  JsonDomBuilder builder(json);
  // Strict: text after the value also fails, and the partly built value is dropped.
  if (!Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, false))
    return std::nullopt;
  return json;
}

QByteArray jsonBytes(const Json& json) {
  // Invalid UTF-8 becomes the replacement character; the default handler would throw.
  const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
  return QByteArray(text.data(), qsizetype(text.size()));
}

namespace qv {

std::string jsonExcerpt(const Json& value) {
  constexpr size_t limit = 80;
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  // The limit counts bytes: a 100-byte text becomes 80 plus the dots, 83.
  if (text.size() > limit) text = text.substr(0, limit) + "...";
  return text;
}

void throwWrongKind(const Json& value, std::string_view expected) {
  throw Json::type_error::create(
      302, "expected " + std::string(expected) + ", got " + jsonExcerpt(value), &value);
}

void throwOutOfRange(const Json& value) {
  throw Json::out_of_range::create(406, "number out of range: " + jsonExcerpt(value), &value);
}

}  // namespace qv
