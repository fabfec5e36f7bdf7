#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <memory>
#include <optional>

#include "model/traffic.h"
#include "model/tray_state.h"
#include "shell/tray_menu.h"
#include "shell/tray_title_throttle.h"

class RenderPauseController;

// The tray icon with its context menu and title. Without a system tray (a bare X server) the
// menu is still built and kept, so the app stays usable from its window; a tray that comes up
// later (the desktop's panel starting after the app) gets the icon.
class Tray : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kToolTip = "Corvala";

  Tray(TrayActions actions, RenderPauseController& renderPause, QObject* parent = nullptr);
  ~Tray() override;

  // Rebuilds the menu from the state, then the title from the newest traffic sample.
  void updateTray(const TrayState& state, const Traffic& traffic);
  void updateTrayTitle(bool showTrayTitle, const Traffic& traffic);
  // Removes the icon and forgets the title, icon and tooltip.
  void removeTray();
  // Whether the icon sits in a tray of the desktop, so a hidden window can be brought back.
  bool isIconShown() const;

  // Runs the chosen item's action; an unknown id is ignored.
  void chooseItem(int id);

  const QList<TrayMenuItem>& items() const { return items_; }
  const QString& title() const { return title_; }
  QMenu& menu() { return menu_; }

 signals:
  void iconClicked();

 private:
  void setMenu();
  void fillMenu(QMenu& menu, const QList<TrayMenuItem>& items);
  void applyToolTip();

  TrayActions actions_;
  RenderPauseController& renderPause_;
  TrayMenuBuilder builder_;
  TrayTitleThrottle titleThrottle_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  QMenu menu_;
  QList<TrayMenuItem> items_;
  std::optional<TrayState> state_;
  QString title_;
  bool iconSet_ = false;
};
