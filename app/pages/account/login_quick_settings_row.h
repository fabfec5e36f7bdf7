#pragma once

#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "state/subscription.h"

class OverlayHost;
class ProviderContainer;
class QuickTileButton;

// The login screen's quick-settings row: the language and theme buttons with their menus.
class LoginQuickSettingsRow : public QWidget {
  Q_OBJECT

 public:
  // `isWide` tells the colour dialog how many columns to use.
  LoginQuickSettingsRow(ProviderContainer& container, OverlayHost& overlay,
                        std::function<bool()> isWide, QWidget* parent = nullptr);

  QuickTileButton* languageButton() const { return language_; }
  QuickTileButton* themeButton() const { return theme_; }
  QCoro::Task<> openThemeMenu();
  QCoro::Task<> openLanguageMenu();

 private:
  QCoro::Task<std::optional<QVariant>> showMenu(QWidget* panel, QWidget* trigger);
  QCoro::Task<> chooseColor();
  QCoro::Task<> chooseScheme();
  void showSettings();

  ProviderContainer& container_;
  OverlayHost& overlay_;
  std::function<bool()> isWide_;
  QuickTileButton* language_;
  QuickTileButton* theme_;
  Subscription themeListening_;
  Subscription languageListening_;
};
