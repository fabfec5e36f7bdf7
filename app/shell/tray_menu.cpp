/*
 * Turns the tray state into a list of items and finds an item again by its id. build copies the
 * callbacks out of the actions it is given, so the items stay usable after that argument is gone.
 * Tray draws its menu from the list and hands a chosen id to findTrayItem. The shell commands are
 * put together only when their entry is chosen, by shellProxyCommand.
 */
#include "shell/tray_menu.h"

#include "l10n/app_messages.h"

// The counter carries on from one build to the next, so a rebuilt menu does not reuse the ids just
// replaced. With nextId_ at 65534 that id is still given out; 65534 + 1 reaches the limit, so the
// next is 1024.
int TrayMenuBuilder::nextId() {
  const int id = nextId_;
  nextId_ = nextId_ + 1 >= 65535 ? 1024 : nextId_ + 1;
  return id;
}

QList<TrayMenuItem> TrayMenuBuilder::build(const TrayState& state, const AppMessages& messages,
                                           const TrayActions& actions) {
  using Type = TrayMenuItem::Type;
  // Each call takes one id, separators and the submenu's own entry included. A first menu uses
  // 1024 to 1037 when isStart is set, and 1024 to 1034 when it is not.
  const auto item = [this](Type type, QString label, bool checked, std::function<void()> action) {
    return TrayMenuItem{nextId(), type, std::move(label), checked, {}, std::move(action)};
  };
  QList<TrayMenuItem> items;
  items.append(item(Type::normal, messages.show(), false, actions.showMainWindow));
  items.append(item(Type::checkbox, messages.speedStatistics(), state.showTrayTitle,
                    actions.toggleShowTrayTitle));
  // The tun and system proxy switches, with their separator, are offered only in the started
  // state.
  if (state.isStart) {
    items.append(item(Type::checkbox, messages.tun(), state.tunEnable, actions.toggleTun));
    items.append(
        item(Type::checkbox, messages.systemProxy(), state.systemProxy, actions.toggleSystemProxy));
    items.append(item(Type::separator, {}, false, {}));
  }
  items.append(
      item(Type::checkbox, messages.autoLaunch(), state.autoLaunch, actions.toggleAutoLaunch));
  TrayMenuItem shells = item(Type::submenu, messages.copyEnvVar(), false, {});
  const QList<std::pair<QString, QString>> names{
      {QStringLiteral("Bash"), QStringLiteral("bash")},
      {QStringLiteral("Fish"), QStringLiteral("fish")},
      {QStringLiteral("Nushell"), QStringLiteral("nushell")},
      {QStringLiteral("CMD"), QStringLiteral("cmd")},
      {QStringLiteral("PowerShell"), QStringLiteral("powershell")}};
  const int port = state.port;
  for (const auto& [label, shell] : names) {
    const QString name = shell;
    // The lambda owns copies of the shell name and the callback, since names ends with this call.
    // The port is also fixed here, so a new port needs a new build.
    shells.submenu.append(item(Type::normal, label, false, [copy = actions.copyText, name, port] {
      const std::optional<QString> text = shellProxyCommand(name, port);
      if (text && copy) copy(*text);
    }));
  }
  // The list takes a copy, so the submenu has to be filled before this.
  items.append(shells);
  items.append(item(Type::separator, {}, false, {}));
  items.append(item(Type::normal, messages.exit(), false, actions.exit));
  return items;
}

// Each %1 is replaced by the same URL, so one arg call fills all the variables: with port 7890
// every one of them ends in :7890.
std::optional<QString> shellProxyCommand(const QString& shell, int port) {
  const QString url = QStringLiteral("http://127.0.0.1:%1").arg(port);
  // The Nushell and PowerShell forms need the value as a quoted string; the others take it bare.
  const QString quoted = QLatin1Char('"') + url + QLatin1Char('"');
  if (shell == QLatin1String("bash"))
    return QStringLiteral("export http_proxy=%1 https_proxy=%1 all_proxy=%1").arg(url);
  if (shell == QLatin1String("fish"))
    return QStringLiteral("set -x http_proxy %1; set -x https_proxy %1; set -x all_proxy %1")
        .arg(url);
  if (shell == QLatin1String("nushell"))
    return QStringLiteral("load-env { http_proxy: %1, https_proxy: %1, all_proxy: %1 }")
        .arg(quoted);
  // Two lines, one command each; like the PowerShell form it leaves all_proxy out.
  if (shell == QLatin1String("cmd"))
    return QStringLiteral("set http_proxy=%1\r\nset https_proxy=%1").arg(url);
  if (shell == QLatin1String("powershell"))
    return QStringLiteral("$env:HTTP_PROXY=%1; $env:HTTPS_PROXY=%1").arg(quoted);
  return std::nullopt;
}

// An item is tested before its own submenu, and nullptr means no match. The pointer leads into the
// given list and holds only while that list is unchanged.
const TrayMenuItem* findTrayItem(const QList<TrayMenuItem>& items, int id) {
  for (const TrayMenuItem& item : items) {
    if (item.id == id) return &item;
    if (const TrayMenuItem* found = findTrayItem(item.submenu, id)) return found;
  }
  return nullptr;
}
