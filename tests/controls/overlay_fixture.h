#pragma once

#include <QWidget>
#include <memory>

#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "state/provider_container.h"

// A shown, active window with its overlay host and navigator, at a desktop or mobile width.
class OverlayFixture {
 public:
  explicit OverlayFixture(int width = 1000, int height = 700);

  ProviderContainer container;
  QWidget window;
  QWidget* route;
  OverlayHost* overlays;
  Navigator* navigator;

  QWidget* topContent() const;
  void pressEscape();
};
