// The persisted settings, one provider per field of Config, and the Config assembled from them.
#pragma once

#include <optional>

#include "model/app_setting_props.h"
#include "model/clash_config.h"
#include "model/config.h"
#include "model/dav_props.h"
#include "model/network_props.h"
#include "model/proxies_style_props.h"
#include "state/provider_container.h"
#include "model/theme_props.h"
#include "model/vpn_props.h"
#include "model/window_props.h"

extern const StateProvider<AppSettingProps> appSettingProvider;
extern const StateProvider<WindowProps> windowSettingProvider;
extern const StateProvider<VpnProps> vpnSettingProvider;
extern const StateProvider<NetworkProps> networkSettingProvider;
extern const StateProvider<ThemeProps> themeSettingProvider;
extern const StateProvider<std::optional<qint64>> currentProfileIdProvider;
extern const StateProvider<std::optional<DAVProps>> davSettingProvider;
// The app's DNS settings are applied over the profile's.
extern const StateProvider<bool> overrideDnsProvider;
extern const StateProvider<ProxiesStyleProps> proxiesStyleSettingProvider;
// The app's patch of the core configuration.
extern const StateProvider<ClashConfig> patchClashConfigProvider;

extern const DerivedProvider<Config> configProvider;

// Hands the container the stored settings as the start values of the ten providers.
void setConfigStartValues(ProviderContainer& container, const Config& config);
