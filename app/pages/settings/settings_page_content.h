#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "model/sheet_type.h"

class QWidget;

// What a settings page shows: its title, its body and its title bar's actions.
struct SettingsPageContent {
  QString title;
  QWidget* body = nullptr;
  QList<QWidget*> actions;
};

using SettingsPageBuild = std::function<SettingsPageContent()>;

// The page in the form it opened in, its title bar over its body; built again when the app's
// language changes, so every text follows it.
QWidget* settingsPageFrame(SheetType type, SettingsPageBuild build);
