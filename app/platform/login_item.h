#pragma once

#include <QString>
#include <optional>

#include "platform/login_item_service.h"

// The login item as the user's XDG autostart entry ($XDG_CONFIG_HOME/autostart/quorvane.desktop,
// ~/.config when the variable is unset or not an absolute path). The entry is read anew on every
// question; nothing is cached.
class LoginItem : public LoginItemService {
 public:
  static constexpr const char* kEntryName = "quorvane.desktop";

  static QString entryPath();

  // True when the entry exists and is not hidden.
  bool isLoginItemEnabled() const override;

  // Writes the entry (starting this executable) or removes it.
  std::optional<QString> setLoginItemEnabled(bool openAtLogin) override;

  // The entry's Exec value starting the program at the path, quoted for the desktop's launcher.
  static QString execValue(const QString& programPath);
};
