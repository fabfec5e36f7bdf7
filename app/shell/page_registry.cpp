#include "shell/page_registry.h"

#include <QWidget>

#include "controls/page_context.h"
#include "pages/settings/settings_page_factory.h"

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
  Q_UNUSED(name);
  Q_UNUSED(parent);
  return nullptr;
}

QWidget* PageRegistry::makeSettingsPage(QWidget* parent) const {
  Q_UNUSED(parent);
  return nullptr;
}

bool PageRegistry::hasSettingsPage() const { return false; }

QWidget* PageRegistry::makeSettingsSection(SettingsPage page, SheetType type,
                                           QWidget* parent) const {
  QWidget* made = ::makeSettingsPage(page, type, context_);
  if (made && parent) made->setParent(parent);
  return made;
}

bool PageRegistry::hasSettingsSection(SettingsPage page) const {
  return providesSettingsPage(page);
}

QWidget* PageRegistry::makeLanguageRow(QWidget* parent) const {
  return ::makeLanguageRow(context_, parent);
}
