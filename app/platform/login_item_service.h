#pragma once

#include <QString>
#include <optional>

// Whether the app opens at login, as the app reads and sets it.
class LoginItemService {
 public:
  virtual ~LoginItemService() = default;

  virtual bool isLoginItemEnabled() const = 0;

  // Registers the app to open at login (true) or removes that registration (false), whatever
  // the state before. Gives nothing on success, otherwise the reason it failed; a failed change
  // leaves the registration as it was.
  virtual std::optional<QString> setLoginItemEnabled(bool openAtLogin) = 0;
};
