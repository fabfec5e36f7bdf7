/*
 * Connects the stored theme settings and the system colours to the scheme generator, giving one
 * derived scheme per request.
 */
#include "model/color_scheme_providers.h"

#include "model/color_scheme_generator.h"
#include "model/settings_providers.h"
#include "model/vm2.h"

const StateProvider<SystemColors> systemColorsProvider(QStringLiteral("systemColorsProvider"),
                                                       Keep::kept);

const DerivedFamily<ColorSchemeRequest, ColorScheme> genColorSchemeProvider(
    QStringLiteral("genColorSchemeProvider"), [](Ref& ref, const ColorSchemeRequest& request) {
      // Only the two fields the scheme needs are selected. The variant applies even when the
      // request ignores the stored colour.
      const auto theme = ref.watch(themeSettingProvider, [](const ThemeProps& p) {
        return VM2<std::optional<quint32>, SchemeVariant>{p.primaryColor, p.schemeVariant};
      });
      std::optional<quint32> seed = request.seedColor;
      if (!seed && !request.ignoreSettings) seed = theme.a;
      // Reached only without another seed, so other schemes do not depend on the system colours.
      if (!seed) seed = ref.watch(systemColorsProvider).seedFor(request.brightness);
      return generateColorScheme(*seed, request.brightness, theme.b);
    });
