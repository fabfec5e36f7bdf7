#include "platform/allocator_tuning.h"

#include <malloc.h>

void tuneAllocator() {
  // Fixed values also stop the allocator from raising them after every large free, which is how
  // freed memory comes to stay.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
  mallopt(M_ARENA_MAX, 4);
}
