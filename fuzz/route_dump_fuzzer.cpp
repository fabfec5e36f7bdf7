// A netlink route dump as the kernel answers it (a CAP_NET_ADMIN process can send one too): the
// parts the dump arrives in and the whole, read in place of the buffer's own copy, so a read past
// its end is seen.
#include <cstdint>

#include "platform/route_watch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView dump(reinterpret_cast<const char*>(data), qsizetype(size));
  (void)endsRouteDump(dump);
  (void)defaultRouteInterface(dump);
  return 0;
}
