#pragma once

#include <optional>

#include "model/app_setting_props.h"
#include "model/clash_config.h"
#include "model/dav_props.h"
#include "model/network_props.h"
#include "model/proxies_style_props.h"
#include "model/theme_props.h"
#include "model/vpn_props.h"
#include "model/window_props.h"
#include "base/record.h"

// Everything the app persists about its settings. A themeProps object that fails to read gives
// the stored-settings theme; any other bad member fails the whole read.
struct Config {
  std::optional<qint64> currentProfileId;
  bool overrideDns = false;
  AppSettingProps appSettingProps;
  std::optional<DAVProps> davProps;
  NetworkProps networkProps;
  VpnProps vpnProps;
  ThemeProps themeProps = ThemeProps::storedSettingsDefault();
  ProxiesStyleProps proxiesStyleProps;
  WindowProps windowProps;
  ClashConfig patchClashConfig;

  QUORVANE_RECORD(Config, currentProfileId, overrideDns, appSettingProps, davProps, networkProps,
                  vpnProps, (themeProps, "themeProps", qv::Guarded<>), proxiesStyleProps,
                  windowProps, patchClashConfig)
  friend void to_json(Json& j, const Config& config) { qv::recordToJson(j, config); }
  // A stored value that is not an object reads as the default Config.
  friend void from_json(const Json& j, Config& config);
};
