/*
 * Checks the tray from its menu model to its effects: which items a state produces, how their ids
 * are given out, which shell command each submenu entry copies, and how the title shows the
 * traffic. TrayMenuBuilder turns a TrayState into items, and Tray maps a chosen id back to its
 * action, so the tests take ids from the built items. English messages are loaded first because
 * the labels are compared as text.
 */
#include "shell/tray.h"

#include <gtest/gtest.h>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "shell/render_pause_controller.h"
#include "shell/widget_frame_dispatcher.h"
#include "test_support.h"

namespace {

// Lists the top level only, with "-" for a separator; submenus are checked on their own.
QStringList labelsOf(const QList<TrayMenuItem>& items) {
  QStringList labels;
  for (const TrayMenuItem& item : items)
    labels.append(item.type == TrayMenuItem::Type::separator ? QStringLiteral("-") : item.label);
  return labels;
}

TEST(TrayMenu, RunningAddsTunSystemProxyAndASeparator) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  TrayMenuBuilder builder;
  TrayState state;
  EXPECT_EQ(labelsOf(builder.build(state, appMessages(), {})),
            (QStringList{"Show", "Speed statistics", "Auto launch", "Copying environment variables",
                         "-", "Exit"}));
  state.isStart = true;
  state.tunEnable = true;
  const QList<TrayMenuItem> running = builder.build(state, appMessages(), {});
  EXPECT_EQ(labelsOf(running),
            (QStringList{"Show", "Speed statistics", "TUN", "System proxy", "-", "Auto launch",
                         "Copying environment variables", "-", "Exit"}));
  // Places in the running menu: 2 is TUN, 3 the system proxy and 6 the environment variables. Only
  // TUN was switched on in the state.
  EXPECT_TRUE(running[2].checked);
  EXPECT_FALSE(running[3].checked);
  EXPECT_EQ(labelsOf(running[6].submenu),
            (QStringList{"Bash", "Fish", "Nushell", "CMD", "PowerShell"}));
}

TEST(TrayMenu, IdsAreUniqueAndWrapBeforeTheLimit) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  TrayMenuBuilder builder;
  QList<int> first;
  for (const TrayMenuItem& item : builder.build({}, appMessages(), {})) first.append(item.id);
  EXPECT_EQ(first.front(), 1024);
  QList<TrayMenuItem> menu;
  // Each menu takes 11 ids, so 8000 builds need 88,000, more than the 64,511 values from 1024 to
  // 65534. The numbering must wrap, and the last menu must still have no id twice.
  for (int i = 0; i < 8000; ++i) menu = builder.build({}, appMessages(), {});
  QSet<int> ids;
  // A std::function, because the lambda calls itself for each submenu.
  std::function<void(const QList<TrayMenuItem>&)> collect = [&](const QList<TrayMenuItem>& items) {
    for (const TrayMenuItem& item : items) {
      EXPECT_GE(item.id, 1024);
      EXPECT_LT(item.id, 65535);
      ids.insert(item.id);
      collect(item.submenu);
    }
  };
  collect(menu);
  // Six top-level items, the separator included, and five shells.
  EXPECT_EQ(ids.size(), 11);
}

// Shell names are matched by exact case, so "Bash" gives no command. The cmd and PowerShell texts
// leave out all_proxy, and cmd puts its two commands on separate lines with CRLF.
TEST(TrayMenu, ShellCommandsPointAtThePort) {
  struct Case {
    const char* shell;
    std::optional<QString> text;
  };
  const QList<Case> cases{
      {"bash", QStringLiteral("export http_proxy=http://127.0.0.1:7892 "
                              "https_proxy=http://127.0.0.1:7892 all_proxy=http://127.0.0.1:7892")},
      {"fish", QStringLiteral("set -x http_proxy http://127.0.0.1:7892; set -x https_proxy "
                              "http://127.0.0.1:7892; set -x all_proxy http://127.0.0.1:7892")},
      {"nushell",
       QStringLiteral("load-env { http_proxy: \"http://127.0.0.1:7892\", https_proxy: "
                      "\"http://127.0.0.1:7892\", all_proxy: \"http://127.0.0.1:7892\" }")},
      {"cmd", QStringLiteral("set http_proxy=http://127.0.0.1:7892\r\n"
                             "set https_proxy=http://127.0.0.1:7892")},
      {"powershell", QStringLiteral("$env:HTTP_PROXY=\"http://127.0.0.1:7892\"; "
                                    "$env:HTTPS_PROXY=\"http://127.0.0.1:7892\"")},
      {"Bash", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shellProxyCommand(QString::fromLatin1(c.shell), 7892), c.text) << c.shell;
}

TEST(Tray, ChoosingAnItemRunsItsActionAndCopiesTheShellCommand) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  WidgetFrameDispatcher frames;
  KeyedThrottler throttler;
  RenderPauseController renderPause(frames, throttler);
  QString copied;
  int toggles = 0;
  TrayActions actions;
  actions.copyText = [&](const QString& text) { copied = text; };
  actions.toggleShowTrayTitle = [&] { ++toggles; };
  Tray tray(actions, renderPause);
  TrayState state;
  state.port = 7892;
  tray.updateTray(state, Traffic{});
  // The state is not started, so the short menu applies: item 1 is the speed statistics, item 3
  // the environment variables, and entry 3 of its submenu is CMD.
  tray.chooseItem(tray.items()[1].id);
  EXPECT_EQ(toggles, 1);
  tray.chooseItem(tray.items()[3].submenu[3].id);
  EXPECT_EQ(copied, QStringLiteral("set http_proxy=http://127.0.0.1:7892\r\n"
                                   "set https_proxy=http://127.0.0.1:7892"));
  // Ids start at 1024, so 1 matches nothing and the six menu entries stay.
  tray.chooseItem(1);  // no such item
  EXPECT_EQ(tray.menu().actions().size(), 6);

  state.showTrayTitle = true;
  // Units step by 1024: 2048 bytes become 2 KB/s and 5 * 1024 * 1024 become 5 MB/s.
  tray.updateTray(state, Traffic{2048, 5 * 1024 * 1024});
  EXPECT_EQ(tray.title(), QStringLiteral("2 KB/s \n 5 MB/s"));
  tray.updateTrayTitle(false, Traffic{});
  EXPECT_TRUE(tray.title().isEmpty());
}

}  // namespace
