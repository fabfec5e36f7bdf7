#pragma once

#include <QString>

// The routes of the app root that pages may ask for: "/home", "/login", "/register",
// "/reset_password", "/change_password". The shell implements it.
class AppRoutes {
 public:
  virtual ~AppRoutes() = default;

  // Replaces the current route (no way back), as signing in or out does.
  virtual void replaceRoute(const QString& name) = 0;
  // Shows the route over the current one; going back returns to it.
  virtual void pushRoute(const QString& name) = 0;
  virtual void popRoute() = 0;
};
