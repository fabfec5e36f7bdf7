/*
 * Shows the tray icon and keeps its menu and tooltip in step with the app's state. updateTray
 * creates the icon on its first call, builds items_ from the state and fills menu_ from them. The
 * two lists are linked by item id: a triggered menu entry passes its id to chooseItem, which finds
 * the item and runs its action. A title update does nothing until an icon exists.
 */
#include "shell/tray.h"

#include "l10n/message_catalogue.h"
#include "model/traffic_show.h"
#include "shell/render_pause_controller.h"

Tray::Tray(TrayActions actions, RenderPauseController& renderPause, QObject* parent)
    : QObject(parent), actions_(std::move(actions)), renderPause_(renderPause) {}

Tray::~Tray() = default;

void Tray::updateTray(const TrayState& state, const Traffic& traffic) {
  if (!icon_) {
    icon_ = std::make_unique<QSystemTrayIcon>();
    connect(icon_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
              // Only a plain click opens the window; other reasons, such as the request for the
              // context menu, are ignored.
              if (reason != QSystemTrayIcon::Trigger) return;
              // Frames are restored before the window is shown, so that it can paint as it
              // appears.
              renderPause_.resumeRenderingNow();
              emit iconClicked();
              if (actions_.showMainWindow) actions_.showMainWindow();
            });
  }
  if (!iconSet_) {
    icon_->setIcon(QIcon(QStringLiteral(":/shell/icon_white.svg")));
    icon_->setContextMenu(&menu_);
    // Shown even without a tray yet: Qt docks it in a tray that appears later.
    icon_->show();
    iconSet_ = true;
    applyToolTip();
  }
  state_ = state;
  items_ = builder_.build(state, appMessages(), actions_);
  setMenu();
  updateTrayTitle(state.showTrayTitle, traffic);
}

void Tray::updateTrayTitle(bool showTrayTitle, const Traffic& traffic) {
  if (!icon_) return;
  const std::optional<QString> next =
      titleThrottle_.update(showTrayTitle, trafficRateText(traffic));
  // No value from the throttle, or the text already shown, leaves the tooltip untouched.
  if (!next || *next == title_) return;
  title_ = *next;
  applyToolTip();
}

void Tray::removeTray() {
  icon_.reset();
  // Cleared along with the icon, so a later updateTray sets picture, menu and tooltip on the new
  // one.
  iconSet_ = false;
  title_.clear();
  titleThrottle_ = TrayTitleThrottle();
  menu_.clear();
}

bool Tray::isIconShown() const {
  // isVisible alone only reflects that show was called, which also happens without a tray, so the
  // tray's presence is asked too.
  return icon_ && icon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void Tray::chooseItem(int id) {
  const TrayMenuItem* item = findTrayItem(items_, id);
  if (!item) return;
  // The action may lead to updateTray, which replaces items_ and leaves item dangling; what is
  // needed later is copied first.
  const bool checked = item->checked;
  const std::function<void()> action = item->action;
  if (action) action();
  renderPause_.resumeThenSchedulePause();
  // Looked up again for the same reason. A rebuilt menu has new ids, so the old one is normally
  // gone and nothing is left to refresh.
  const TrayMenuItem* after = findTrayItem(items_, id);
  if (after && after->checked != checked) setMenu();
}

void Tray::setMenu() {
  menu_.clear();
  fillMenu(menu_, items_);
}

void Tray::fillMenu(QMenu& menu, const QList<TrayMenuItem>& items) {
  for (const TrayMenuItem& item : items) {
    switch (item.type) {
      case TrayMenuItem::Type::separator:
        menu.addSeparator();
        break;
      case TrayMenuItem::Type::submenu:
        fillMenu(*menu.addMenu(item.label), item.submenu);
        break;
      case TrayMenuItem::Type::normal:
      case TrayMenuItem::Type::checkbox: {
        QAction* action = menu.addAction(item.label);
        // Must come before setChecked, which has no effect on an action that is not checkable.
        action->setCheckable(item.type == TrayMenuItem::Type::checkbox);
        action->setChecked(item.checked);
        // The id is captured instead of the item, whose list may be replaced before the click.
        const int id = item.id;
        // Queued because the chosen action can rebuild the menu, and clearing it deletes the very
        // QAction that is still emitting.
        connect(
            action, &QAction::triggered, this, [this, id] { chooseItem(id); },
            Qt::QueuedConnection);
        break;
      }
    }
  }
}

// A tray on this desktop has no title beside its icon: the title is the tooltip's second line.
void Tray::applyToolTip() {
  if (!icon_) return;
  const QString tip = QString::fromLatin1(kToolTip);
  icon_->setToolTip(title_.isEmpty() ? tip : tip + QLatin1Char('\n') + title_);
}
