#pragma once

#include <QObject>
#include <vector>

#include "model/color_scheme.h"
#include "state/provider_container.h"

// Keeps the application in the theme of the stored settings: the generated scheme of the
// brightness the theme mode picks (the system's under "system"), pure black when that is on.
// It re-applies on every change of the seed, variant, mode, pure black or system brightness.
class ThemeBinding : public QObject {
  Q_OBJECT

 public:
  explicit ThemeBinding(ProviderContainer& container, QObject* parent = nullptr);

  const ColorScheme& scheme() const { return applied_; }

 signals:
  void schemeChanged();

 private:
  ColorScheme current();
  void refresh();

  ProviderContainer& container_;
  ColorScheme applied_;
  std::vector<Subscription> subscriptions_;
};
