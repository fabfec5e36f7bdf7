// A DNS-over-HTTPS JSON answer: its TXT records joined and decoded to a document.
#include <cstdint>

#include "panel/doh_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<Json> answer =
      parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!answer || !answer->is_object()) return 0;
  try {
    if (const auto document = parseDohTxtAnswer(*answer)) (void)jsonBytes(*document);
  } catch (const std::exception&) {
  }
  return 0;
}
