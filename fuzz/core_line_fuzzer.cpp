// The core's byte stream: split into lines, each decoded and read as a reply or an event, and
// the data of each read as the records the app takes from it.
#include <cstdint>

#include "base/log.h"
#include "core/core_event.h"
#include "core/core_line_decoder.h"
#include "core/core_line_reader.h"
#include "model/delay.h"
#include "model/external_provider.h"
#include "model/proxies_data.h"
#include "model/tracker_info.h"
#include "model/traffic.h"

namespace {

template <typename T>
void readAs(const Json& data) {
  try {
    (void)textForm(data.get<T>());
  } catch (const std::exception&) {
  }
}

void readEvent(const Json& data) {
  try {
    const CoreEvent event = readCoreEvent(Json(data));
    switch (event.type) {
      case CoreEventType::log:
        return readAs<Log>(event.data);
      case CoreEventType::delay:
        return readAs<Delay>(event.data);
      case CoreEventType::request:
        return readAs<TrackerInfo>(event.data);
      case CoreEventType::loaded:
      case CoreEventType::crash:
        return;
    }
  } catch (const std::exception&) {
  }
}

// Replies whose data is itself JSON text.
void readTextReply(const Json& data) {
  if (!data.is_string()) return;
  const std::optional<Json> json = parseJson(data.get_ref<const std::string&>());
  if (!json) return;
  readAs<Traffic>(*json);
  readAs<ExternalProvider>(*json);
  readAs<QList<ExternalProvider>>(*json);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CoreLineReader reader;
  const QByteArray stream(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const QByteArrayList& pieces : reader.feed(stream)) {
    const DecodedCoreLine decoded = decodeCoreLine(pieces);
    const auto* result = std::get_if<ActionResult>(&decoded);
    if (!result) continue;
    (void)textForm(*result);
    if (result->isEvent()) {
      readEvent(result->data);
    } else {
      readAs<ProxiesData>(result->data);
      readTextReply(result->data);
    }
  }
  return 0;
}
