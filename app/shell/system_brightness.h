#pragma once

#include <QObject>

#include "model/brightness.h"
#include "platform/desktop_appearance.h"

class ProviderContainer;

// Keeps systemBrightnessProvider on the desktop's preference while the app runs: each change
// the desktop announces is written once the current event has been handled, so a switch lands
// between frames. Until the desktop answers, and where it prefers neither, the brightness the
// platform showed at start stands.
class SystemBrightness : public QObject {
  Q_OBJECT

 public:
  SystemBrightness(DesktopAppearance& appearance, ProviderContainer& container, Brightness atStart,
                   QObject* parent = nullptr);

  static Brightness of(std::optional<DesktopAppearance::Preference> preference, Brightness atStart);

 private:
  void update();

  DesktopAppearance& appearance_;
  ProviderContainer& container_;
  const Brightness atStart_;
};
