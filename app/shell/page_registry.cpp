#include "shell/page_registry.h"

#include <QWidget>
#include <chrono>

#include "controls/page_context.h"
#include "pages/account/change_password_page.h"
#include "pages/account/login_page.h"
#include "pages/account/register_page.h"
#include "pages/account/reset_password_page.h"

using namespace std::chrono_literals;

QWidget* PageRegistry::makePage(PageLabel label, QWidget* parent) const {
  Q_UNUSED(parent);
  switch (label) {
    case PageLabel::dashboard:
    case PageLabel::proxies:
    case PageLabel::resources:
    case PageLabel::logs:
    case PageLabel::plans:
    case PageLabel::more:
    case PageLabel::profile:
      return nullptr;
  }
  return nullptr;
}

bool PageRegistry::hasPage(PageLabel label) const {
  switch (label) {
    case PageLabel::dashboard:
    case PageLabel::proxies:
    case PageLabel::resources:
    case PageLabel::logs:
    case PageLabel::plans:
    case PageLabel::more:
    case PageLabel::profile:
      return false;
  }
  return false;
}

QWidget* PageRegistry::makeRoute(const QString& name, QWidget* parent) const {
  if (name == QLatin1String("/login"))
    return new LoginPage(accountServicesOf(context_), 1s, parent);
  if (name == QLatin1String("/register"))
    return new RegisterPage(accountServicesOf(context_), {}, parent);
  if (name == QLatin1String("/reset_password"))
    return new ResetPasswordPage(accountServicesOf(context_), 1s, parent);
  if (name == QLatin1String("/change_password"))
    return new ChangePasswordPage(accountServicesOf(context_), parent);
  return nullptr;
}

QWidget* PageRegistry::makeSettingsPage(QWidget* parent) const {
  Q_UNUSED(parent);
  return nullptr;
}

bool PageRegistry::hasSettingsPage() const { return false; }
