#include "shell/page_registry.h"

#include <QWidget>

#include "controls/page_context.h"
#include "pages/account/account_page.h"
#include "panel/account_badges.h"

QWidget* PageRegistry::makePage(PageLabel label, QWidget* parent) const {
  switch (label) {
    case PageLabel::profile:
      return new AccountPage(context_, AccountBadges::instance(), parent);
    case PageLabel::dashboard:
    case PageLabel::proxies:
    case PageLabel::resources:
    case PageLabel::logs:
    case PageLabel::plans:
    case PageLabel::more:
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
      return false;
    case PageLabel::profile:
      return true;
  }
  return false;
}

QWidget* PageRegistry::makeRoute(const QString& name, QWidget* parent) const {
  Q_UNUSED(name);
  Q_UNUSED(parent);
  return nullptr;
}

QWidget* PageRegistry::makeSettingsPage(QWidget* parent) const {
  Q_UNUSED(parent);
  return nullptr;
}

bool PageRegistry::hasSettingsPage() const { return false; }
