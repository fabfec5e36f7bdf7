#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "app_controller_fixture.h"
#include "controls/app_pages.h"
#include "controls/app_routes.h"
#include "controls/list_item.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/settings_pages.h"
#include "controls/update_checker.h"
#include "core/app_shell.h"
#include "counting_maintenance.h"
#include "panel/account_data.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"

// Update checks that only count.
class CountingUpdates : public UpdateChecker {
 public:
  void checkForUpdates() override { ++checks; }
  QString installedVersion() const override { return QStringLiteral("1.0.0"); }
  int checks = 0;
};

// No routes and no pages of other areas: the settings pages ask for none.
class NoRoutes : public AppRoutes, public AppPages {
 public:
  SheetBuilder appPage(AppPage, const QString&) override { return {}; }
  void replaceRoute(const QString&) override {}
  void pushRoute(const QString&) override {}
  void popRoute() override {}
};

// The settings pages of this target, as the shell gives them.
class TargetSettingsPages : public SettingsPages {
 public:
  explicit TargetSettingsPages(PageContext*& context) : context_(context) {}
  SheetBuilder settingsPage(SettingsPage page) override;
  QWidget* makeLanguageRow(QWidget* parent) override;

 private:
  PageContext*& context_;
};

// A shown window at a desktop width with its overlays and navigator, and the page context
// over the whole controller; pages open in the window's area.
class SettingsPageTest : public AppControllerTest {
 protected:
  SettingsPageTest();
  ~SettingsPageTest() override;

  // Opens the settings page as the tools page does, in a side sheet.
  QWidget* open(SettingsPage page);
  // The row with the title inside the widget (the top overlay's content by default).
  ListItem* row(const QString& title, QWidget* inside = nullptr) const;
  void click(QWidget* widget) const { QTest::mouseClick(widget, Qt::LeftButton); }
  QWidget* top() const;
  QPushButton* button(const QString& text, QWidget* inside = nullptr) const;
  // Types the text into the top dialog's field (replacing it) and presses "Submit".
  void submitText(const QString& text);
  // Taps the top options dialog's line with the text.
  void choose(const QString& text);
  // Waits until no overlay is open over the page other than the page's own sheet.
  bool waitForOverlays(int count);

  PanelApiClient panel{PanelClientOptions{}};
  SessionStore session{panel, secrets, preferences, container};
  SignIn signIn{session};
  AccountData accountData{session, signIn};
  NoRoutes routes;
  CountingMaintenance maintenance;
  CountingUpdates updates;
  PageContext* contextPointer = nullptr;
  TargetSettingsPages pages{contextPointer};
  QWidget window;
  QWidget* area;
  OverlayHost* overlays;
  Navigator* navigator;
  std::unique_ptr<PageContext> context;
};
