#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "model/tray_state.h"

class AppMessages;

// One entry of the tray's context menu.
struct TrayMenuItem {
  enum class Type { normal, checkbox, separator, submenu };

  int id = 0;
  Type type = Type::normal;
  QString label;
  bool checked = false;
  QList<TrayMenuItem> submenu;
  std::function<void()> action;
};

// What the tray's entries do.
struct TrayActions {
  std::function<void()> showMainWindow;
  std::function<void()> toggleShowTrayTitle;
  std::function<void()> toggleTun;
  std::function<void()> toggleSystemProxy;
  std::function<void()> toggleAutoLaunch;
  std::function<void(const QString& text)> copyText;
  std::function<void()> exit;
};

// Builds the menu from the tray state. Every item gets a fresh id from 1024 on, wrapping back to
// 1024 before 65535, so the ids of one menu are unique.
class TrayMenuBuilder {
 public:
  QList<TrayMenuItem> build(const TrayState& state, const AppMessages& messages,
                            const TrayActions& actions);

 private:
  int nextId();

  int nextId_ = 1024;
};

// The commands that point a shell's proxy variables at the app's port; none for an unknown
// shell name.
std::optional<QString> shellProxyCommand(const QString& shell, int port);

// The item with the id, searching submenus depth first.
const TrayMenuItem* findTrayItem(const QList<TrayMenuItem>& items, int id);
