#pragma once

// The settings pages another page can open (the tools page, the advanced configuration page,
// the detail sheets of the dashboard's TUN and system-proxy tiles).
enum class SettingsPage {
  application,
  theme,
  basicConfig,
  advancedConfig,
  network,
  dns,
  addedRules,
  scripts,
  developerOptions,
  tunFeature,
  systemProxyFeature,
};
