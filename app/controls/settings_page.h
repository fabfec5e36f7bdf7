#pragma once

// The settings pages another page can open (the tools page, the advanced configuration page).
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
};
