// Stored settings: the settings document kept under "config" and the chain-proxy settings of
// the secure store.
#include <cstdint>

#include "core/landing_proxy_injection.h"
#include "model/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<Json> stored = parseJson(text); stored && stored->is_object()) {
    try {
      (void)textForm(stored->get<Config>());
    } catch (const std::exception&) {
    }
  }
  try {
    (void)activeLandingProxy(QString::fromStdString(text));
  } catch (const std::exception&) {
  }
  return 0;
}
