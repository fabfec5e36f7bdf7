#pragma once

#include <QString>
#include <optional>

// Whether the app opens at login, kept as the user's XDG autostart entry
// ($XDG_CONFIG_HOME/autostart/quorvane.desktop, ~/.config when the variable is unset or not an
// absolute path). The entry is read anew on every question; nothing is cached.
class LoginItem {
 public:
  static constexpr const char* kEntryName = "quorvane.desktop";

  static QString entryPath();

  // True when the entry exists and is not hidden.
  static bool isEnabled();

  // Writes the entry (starting this executable) or removes it. Gives nothing on success,
  // otherwise the reason it failed; a failed change leaves the earlier entry as it was.
  static std::optional<QString> setEnabled(bool openAtLogin);

  // The entry's Exec value starting the program at the path, quoted for the desktop's launcher.
  static QString execValue(const QString& programPath);
};
