// A panel answer body: the refusal reason, the account records read from it, and the remote
// configuration, which comes as an object, JSON text or Base64 of one.
#include <cstdint>

#include "panel/private/refusal_reason.h"
#include "panel/remote_config.h"
#include "panel/subscribe_response.h"
#include "panel/user_info_response.h"

namespace {

template <typename Read>
void readLeniently(Read read) {
  try {
    read();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<Json> body = parseJson(text)) {
    (void)refusalReason(*body);
    readLeniently([&] { (void)textForm(UserInfoResponse::fromBody(*body)); });
    readLeniently([&] { (void)textForm(SubscribeResponse::fromBody(*body)); });
    if (const auto document = decodeRemoteConfig(*body))
      if (const auto config = RemoteConfig::fromJson(*document)) (void)textForm(*config);
  }
  if (const auto document = decodeRemoteConfig(Json(text)))
    if (const auto config = RemoteConfig::fromJson(*document)) (void)textForm(*config);
  return 0;
}
