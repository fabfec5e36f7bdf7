#pragma once

// Settings of the C library's allocator for a process that runs for days and sees bursts of
// short-lived allocations (streamed core events, large configuration builds): big blocks come
// from mappings of their own above a fixed size, which go back to the system when freed, the
// top of the heap is given back once 1 MiB of it is free, and the worker threads share a few
// arenas instead of keeping one each. Called before the application makes any thread.
void tuneAllocator();
