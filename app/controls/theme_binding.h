#pragma once

#include <QFont>
#include <QObject>
#include <vector>

#include "model/color_scheme.h"
#include "state/provider_container.h"

// Keeps the application in the look of the stored settings: the generated scheme of the
// brightness the theme mode picks (the system's under "system"), pure black when that is on,
// and the text scale. It applies again on every change of the seed, variant, mode, pure black,
// system brightness or text scale, and then has every widget follow (broadcastLookChange).
class ThemeBinding : public QObject {
  Q_OBJECT

 public:
  explicit ThemeBinding(ProviderContainer& container, QObject* parent = nullptr);
  // The application font goes back to the platform's.
  ~ThemeBinding() override;

  const ColorScheme& scheme() const { return applied_; }
  double textScale() const { return textScale_; }

 signals:
  void schemeChanged();

 private:
  ColorScheme current();
  void refresh();

  ProviderContainer& container_;
  const QFont platformFont_;
  ColorScheme applied_;
  double textScale_ = 1.0;
  std::vector<Subscription> subscriptions_;
};
