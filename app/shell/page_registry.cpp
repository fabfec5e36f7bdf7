#include "shell/page_registry.h"

#include <QCoreApplication>
#include <QWidget>

#include "controls/page_context.h"
#include "pages/proxy/dashboard_page.h"

QWidget* PageRegistry::makePage(PageLabel label, QWidget* parent) const {
  switch (label) {
    case PageLabel::dashboard:
      return new DashboardPage(context_, QCoreApplication::applicationVersion(), parent);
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
      return true;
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
  Q_UNUSED(name);
  Q_UNUSED(parent);
  return nullptr;
}

QWidget* PageRegistry::makeSettingsPage(QWidget* parent) const {
  Q_UNUSED(parent);
  return nullptr;
}

bool PageRegistry::hasSettingsPage() const { return false; }
