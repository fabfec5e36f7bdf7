#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <exception>
#include <functional>

class AppRoutes;
class OverlayHost;
class PanelApiClient;
class ProviderContainer;
class SessionStore;
class SignIn;
struct PageContext;

// What the sign-in and password pages use of the app; tests give their own.
struct AccountServices {
  ProviderContainer& container;
  OverlayHost& overlay;
  AppRoutes& routes;
  PanelApiClient& panel;
  SessionStore& session;
  SignIn& signIn;
  std::function<QCoro::Task<>(qint64 id)> deleteProfile;
  // Opens the anonymous chat of the configured service; absent where no page provides it.
  std::function<void()> openCustomerService = {};
};

AccountServices accountServicesOf(PageContext& context);

// After a sign-in: the dashboard is selected, loginSignalProvider flips and "/home" replaces
// the route.
void enterApp(const AccountServices& services);

// A failure as the pages show it: its text without any "Exception: ".
QString shownFailureText(std::exception_ptr failure);
