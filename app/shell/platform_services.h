#pragma once

#include "platform/app_directories.h"
#include "platform/preferences_store.h"
#include "platform/window_extension.h"

// The platform services the app reaches, registered as the app starts, in their fixed order:
// the application directories, the preference store, the window extension. Only these have a
// layer here; the platform's other services are absent, not stood in for.
class PlatformServices {
 public:
  const AppDirectories& appDirectories() const { return appDirectories_; }
  PreferencesStore& preferenceStore() const { return preferenceStore_; }
  WindowExtension& windowExtension() { return windowExtension_; }

 private:
  // Declared in the order of registration.
  const AppDirectories& appDirectories_ = AppDirectories::instance();
  PreferencesStore& preferenceStore_ = PreferencesStore::instance();
  WindowExtension windowExtension_;
};
