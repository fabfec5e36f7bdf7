/*
 * Defines one provider for each of the ten stored settings and joins them into a Config.
 * setConfigStartValues splits a Config into the providers, and configProvider does the reverse by
 * watching them. The two must cover the same fields, or a setting would be loaded without being
 * saved back into the assembled Config, or the other way round.
 */
#include "model/settings_providers.h"

const StateProvider<AppSettingProps> appSettingProvider(QStringLiteral("appSettingProvider"));
// The only setting here that asks for Keep::kept; the others take the constructor's default.
const StateProvider<WindowProps> windowSettingProvider(QStringLiteral("windowSettingProvider"),
                                                       Keep::kept);
const StateProvider<VpnProps> vpnSettingProvider(QStringLiteral("vpnSettingProvider"));
const StateProvider<NetworkProps> networkSettingProvider(QStringLiteral("networkSettingProvider"));
const StateProvider<ThemeProps> themeSettingProvider(QStringLiteral("themeSettingProvider"));
const StateProvider<std::optional<qint64>> currentProfileIdProvider(
    QStringLiteral("currentProfileIdProvider"));
const StateProvider<std::optional<DAVProps>> davSettingProvider(
    QStringLiteral("davSettingProvider"));
const StateProvider<bool> overrideDnsProvider(QStringLiteral("overrideDnsProvider"));
const StateProvider<ProxiesStyleProps> proxiesStyleSettingProvider(
    QStringLiteral("proxiesStyleSettingProvider"));
const StateProvider<ClashConfig> patchClashConfigProvider(
    QStringLiteral("patchClashConfigProvider"));

// Watches all ten providers, so a change to one of them leads to a newly assembled Config.
const DerivedProvider<Config> configProvider(QStringLiteral("configProvider"), [](Ref& ref) {
  // The braces fill Config by position, so this order must follow the order of its fields;
  // swapping two of the same type would compile unnoticed.
  return Config{ref.watch(currentProfileIdProvider), ref.watch(overrideDnsProvider),
                ref.watch(appSettingProvider),       ref.watch(davSettingProvider),
                ref.watch(networkSettingProvider),   ref.watch(vpnSettingProvider),
                ref.watch(themeSettingProvider),     ref.watch(proxiesStyleSettingProvider),
                ref.watch(windowSettingProvider),    ref.watch(patchClashConfigProvider)};
});

// Matches by name, so the order of these calls mirrors configProvider only for easy comparison.
void setConfigStartValues(ProviderContainer& container, const Config& config) {
  container.setStartValue(currentProfileIdProvider, config.currentProfileId);
  container.setStartValue(overrideDnsProvider, config.overrideDns);
  container.setStartValue(appSettingProvider, config.appSettingProps);
  container.setStartValue(davSettingProvider, config.davProps);
  container.setStartValue(networkSettingProvider, config.networkProps);
  container.setStartValue(vpnSettingProvider, config.vpnProps);
  container.setStartValue(themeSettingProvider, config.themeProps);
  container.setStartValue(proxiesStyleSettingProvider, config.proxiesStyleProps);
  container.setStartValue(windowSettingProvider, config.windowProps);
  container.setStartValue(patchClashConfigProvider, config.patchClashConfig);
}
