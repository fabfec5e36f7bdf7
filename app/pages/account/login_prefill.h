#pragma once

#include <QString>
#include <optional>

// The remembered account as the login screen reads it (missing values count as false or empty).
struct RememberedAccount {
  bool autoLogin = false;
  bool rememberAccount = false;
  QString email;
  QString password;
  bool hasLoggedInBefore = false;
};

// What the remembered account puts into the login form; none leaves a field or box as it is.
struct LoginPrefill {
  std::optional<QString> email;
  std::optional<QString> password;
  std::optional<bool> rememberMe;
  std::optional<bool> autoLogin;
  // Whether the automatic login is ruled out for this screen.
  bool autoLoginDone = true;
};

LoginPrefill loginPrefillOf(const RememberedAccount& account);
