/*
 * Connects the stored theme settings to the application's look. Each listened provider leads to
 * refresh, which works out the wanted scheme and scale, compares them with the applied ones and,
 * on a difference, applies font, then theme, then tells the widgets. The constructor runs the same
 * steps once without the comparison or the signal.
 */
#include "controls/theme_binding.h"

#include <QApplication>

#include "controls/look_follower.h"
#include "controls/text_scaling.h"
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
    : QObject(parent), container_(container), platformFont_(QApplication::font()) {
  // The values passed in are ignored: refresh reads all the settings again, so one callback serves
  // every provider.
  const auto onChange = [this](const auto&, const auto&) { refresh(); };
  subscriptions_.push_back(container_.listen(themeSettingProvider, onChange));
  subscriptions_.push_back(container_.listen(systemBrightnessProvider, onChange));
  subscriptions_.push_back(container_.listen(genColorSchemeProvider(kLight), onChange));
  subscriptions_.push_back(container_.listen(genColorSchemeProvider(kDark), onChange));
  applied_ = current();
  textScale_ = appTextScaleFactor(container_.read(themeSettingProvider).textScale);
  applyApplicationTextScale(textScale_, platformFont_);
  applyApplicationTheme(applied_);
  broadcastLookChange();
}

ThemeBinding::~ThemeBinding() { applyApplicationTextScale(1.0, platformFont_); }

ColorScheme ThemeBinding::current() {
  const ThemeProps theme = container_.read(themeSettingProvider);
  const bool dark = theme.themeMode == ThemeMode::system
                        ? container_.read(systemBrightnessProvider) == Brightness::dark
                        : theme.themeMode == ThemeMode::dark;
  // Pure black is left out here, so it has no effect on a light scheme.
  if (!dark) return container_.read(genColorSchemeProvider(kLight));
  const ColorScheme scheme = container_.read(genColorSchemeProvider(kDark));
  return theme.pureBlack ? pureBlackScheme(scheme) : scheme;
}

void ThemeBinding::refresh() {
  const ColorScheme scheme = current();
  const double textScale = appTextScaleFactor(container_.read(themeSettingProvider).textScale);
  const bool schemeChanges = scheme != applied_;
  // Several providers can report one change; a call that finds the same result stops before the
  // costly restyling.
  if (!schemeChanges && textScale == textScale_) return;
  applied_ = scheme;
  textScale_ = textScale;
  applyApplicationTextScale(textScale_, platformFont_);
  // The style sheet goes on after the font: under a style sheet Qt hands a new application font
  // on to existing widgets only when they are polished again.
  applyApplicationTheme(applied_);
  broadcastLookChange();
  // Sent last, when the new look is in place, and not for a change of text scale alone.
  if (schemeChanges) emit schemeChanged();
}
