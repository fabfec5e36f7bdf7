#pragma once

#include <QList>
#include <functional>

#include "controls/ui_text.h"
#include "model/sheet_type.h"

class QWidget;

// What a settings page shows: its title, its body and its title bar's actions.
struct SettingsPageContent {
  UiText title;
  QWidget* body = nullptr;
  QList<QWidget*> actions;
};

using SettingsPageBuild = std::function<SettingsPageContent()>;

// The page in the form it opened in, its title bar over its body. Its rows follow the app's look
// and language themselves.
QWidget* settingsPageFrame(SheetType type, SettingsPageBuild build);
