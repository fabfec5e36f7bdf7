#pragma once

#include <QString>

// What the core's lifecycle and events need from the shell to reach the user.
class CoreUserInterface {
 public:
  virtual ~CoreUserInterface() = default;

  // Shows a message; nothing when the text is empty or no window can show it yet.
  virtual void showMessage(const QString& text) = 0;
  // The app is in the foreground (life-cycle state resumed).
  virtual bool isInForeground() const = 0;
};
