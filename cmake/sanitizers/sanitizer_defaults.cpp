// The run-time options of the sanitizer build, linked into every executable of it (the sanitizers
// read them before main). ASAN_OPTIONS and UBSAN_OPTIONS given at run time still take precedence.
#include <dlfcn.h>
#include <errno.h>

#include <cstdlib>
#include <string>

extern "C" void __sanitizer_set_report_path(const char* path);

// Leak detection is off: Qt and the app keep some memory for the life of the process on purpose
// (type registries, caches, the service objects). Both sanitizers end the process on the first
// report, so the test that caused it fails.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "detect_leaks=0:halt_on_error=1:check_initialization_order=1:strict_init_order=1"
         ":malloc_context_size=40:suppressions=" QUORVANE_SANITIZER_DIR "/asan.supp";
}

extern "C" __attribute__((visibility("default"))) const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1:suppressions=" QUORVANE_SANITIZER_DIR "/ubsan.supp";
}

namespace {

// With QUORVANE_SANITIZER_REPORTS set, every report goes to "<it>.<program>.<pid>" instead of
// standard error, so that a report of a program a test started (the app, the stand-in core) is
// found too. g++ links UBSan's run time as a library of its own beside ASan's, and that copy reads
// no "log_path" option at all: both are handed the path here.
__attribute__((constructor)) void routeReports() {
  const char* prefix = std::getenv("QUORVANE_SANITIZER_REPORTS");
  if (!prefix || !*prefix) return;
  const std::string path = std::string(prefix) + '.' + program_invocation_short_name;
  __sanitizer_set_report_path(path.c_str());
  if (void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
    using SetReportPath = void (*)(const char*);
    if (auto set = reinterpret_cast<SetReportPath>(dlsym(ubsan, "__sanitizer_set_report_path")))
      set(path.c_str());
    dlclose(ubsan);
  }
}

}  // namespace
