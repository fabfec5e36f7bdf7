// The response headers a profile download reads: "subscription-userinfo" and
// "content-disposition".
#include <cstdint>
#include <stdexcept>

#include "core/content_disposition.h"
#include "core/subscription_userinfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString header = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  // An exception of another type is not caught here and ends the run as a finding.
  try {
    (void)textForm(parseSubscriptionUserinfo(header));
  } catch (const std::invalid_argument&) {
  }
  // Its own try block, so a header refused above still gets here.
  try {
    (void)contentDispositionFilename(header);
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
