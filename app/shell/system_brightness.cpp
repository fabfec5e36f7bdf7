/*
 * Carries the desktop's preference into the provider: the changed signal starts a zero timer, and
 * the timer runs update. Construction writes nothing, so the provider keeps its value until the
 * first change.
 */
#include "shell/system_brightness.h"

#include <QTimer>

#include "model/runtime_providers.h"
#include "state/provider_container.h"

SystemBrightness::SystemBrightness(DesktopAppearance& appearance, ProviderContainer& container,
                                   Brightness atStart, QObject* parent)
    : QObject(parent), appearance_(appearance), container_(container), atStart_(atStart) {
  connect(&appearance_, &DesktopAppearance::changed, this,
          [this] { QTimer::singleShot(0, this, &SystemBrightness::update); });
}

Brightness SystemBrightness::of(std::optional<DesktopAppearance::Preference> preference,
                                Brightness atStart) {
  if (!preference || *preference == DesktopAppearance::Preference::none) return atStart;
  return *preference == DesktopAppearance::Preference::dark ? Brightness::dark : Brightness::light;
}

void SystemBrightness::update() {
  // The preference is read when the timer fires, not when the signal came, so after several quick
  // changes the newest one is written.
  container_.notifier(systemBrightnessProvider).setState(of(appearance_.preference(), atStart_));
}
