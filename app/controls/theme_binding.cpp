#include "controls/theme_binding.h"

#include "controls/theme.h"
#include "model/color_scheme_providers.h"
#include "model/pure_black_scheme.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"

namespace {

const ColorSchemeRequest kLight{Brightness::light, {}, false};
const ColorSchemeRequest kDark{Brightness::dark, {}, false};

}  // namespace

ThemeBinding::ThemeBinding(ProviderContainer& container, QObject* parent)
    : QObject(parent), container_(container) {
  const auto onChange = [this](const auto&, const auto&) { refresh(); };
  subscriptions_.push_back(container_.listen(themeSettingProvider, onChange));
  subscriptions_.push_back(container_.listen(systemBrightnessProvider, onChange));
  subscriptions_.push_back(container_.listen(genColorSchemeProvider(kLight), onChange));
  subscriptions_.push_back(container_.listen(genColorSchemeProvider(kDark), onChange));
  applied_ = current();
  applyApplicationTheme(applied_);
}

ColorScheme ThemeBinding::current() {
  const ThemeProps theme = container_.read(themeSettingProvider);
  const bool dark = theme.themeMode == ThemeMode::system
                        ? container_.read(systemBrightnessProvider) == Brightness::dark
                        : theme.themeMode == ThemeMode::dark;
  if (!dark) return container_.read(genColorSchemeProvider(kLight));
  const ColorScheme scheme = container_.read(genColorSchemeProvider(kDark));
  return theme.pureBlack ? pureBlackScheme(scheme) : scheme;
}

void ThemeBinding::refresh() {
  const ColorScheme next = current();
  if (next == applied_) return;
  applied_ = next;
  applyApplicationTheme(applied_);
  emit schemeChanged();
}
