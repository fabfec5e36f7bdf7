#pragma once

#include <QtGlobal>

// Qt's own reports while it lives: warnings, criticals and fatal errors reach the app log at
// warning level as "exception: <text> stack: <category>" (its dots as slashes), masked like
// every app line; debug and info messages keep Qt's own output, masked as well. One at a time.
class FrameworkErrorHook {
 public:
  FrameworkErrorHook();
  ~FrameworkErrorHook();
  FrameworkErrorHook(const FrameworkErrorHook&) = delete;
  FrameworkErrorHook& operator=(const FrameworkErrorHook&) = delete;

 private:
  QtMessageHandler previous_;
};
