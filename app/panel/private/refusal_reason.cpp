/*
 * Weighs the answer's message against its field errors and returns the chosen text untrimmed;
 * blankness is judged on a trimmed copy.
 */
#include "panel/private/refusal_reason.h"

#include "panel/private/panel_json.h"

namespace {

// What panels built on the common web framework put in "message" for every failed field check.
constexpr QLatin1String kFieldCheckSummary("The given data was invalid.");

std::optional<QString> firstFieldText(const Json& body) {
  const auto errors = body.find("errors");
  if (errors == body.end() || !errors->is_object()) return std::nullopt;
  for (const Json& texts : *errors) {
    // Only a list's first entry counts; a bare text is taken as is, and a blank one passes the
    // turn to the next field.
    const Json* first = texts.is_array() && !texts.empty() ? &texts.front() : &texts;
    if (first->is_string() && !panel_json::textOf(*first).trimmed().isEmpty())
      return panel_json::textOf(*first);
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> refusalReason(const Json& body) {
  if (!body.is_object()) return std::nullopt;
  const auto message = body.find("message");
  const QString text =
      message == body.end() || message->is_null() ? QString() : panel_json::textOf(*message);
  // Without a field text the fixed summary itself is returned, while a blank message gives none.
  if (text.trimmed().isEmpty() || text == kFieldCheckSummary)
    if (const auto field = firstFieldText(body)) return field;
  if (text.trimmed().isEmpty()) return std::nullopt;
  return text;
}
