#pragma once

#include <QString>

// What the about page needs of the app root's update check, which the shell implements.
class UpdateChecker {
 public:
  virtual ~UpdateChecker() = default;

  // A manual check: every outcome is answered with a dialog.
  virtual void checkForUpdates() = 0;
  // The running app's version text.
  virtual QString installedVersion() const = 0;
};
