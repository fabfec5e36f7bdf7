// parseJson on any bytes. What it reads is copied, printed and compared, which all recurse once
// per level of nesting.
#include <cstdint>
#include <cstdlib>

#include "base/json.h"
#include "base/record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<Json> parsed =
      parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed) return 0;
  const Json copy = *parsed;
  if (!qv::jsonEqual(copy, *parsed)) std::abort();
  const QByteArray text = jsonBytes(copy);
  if (!parseJson(std::string_view(text.constData(), size_t(text.size())))) std::abort();
  (void)qv::jsonHash(copy);
  return 0;
}
