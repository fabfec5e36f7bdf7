#include <QAbstractScrollArea>
#include <QScrollBar>

#include "l10n/message_catalogue.h"
#include "page_layout_fixture.h"
#include "shell/app_root.h"
#include "shell/home_page.h"

namespace {

bool isWide(PageLayoutTest& test) { return test.window().width() > 600; }

// The tools page: the rail's settings entry on the wide layout, the account page's tile on the
// narrow one.
QWidget* openTools(PageLayoutTest& test) {
  if (isWide(test)) return test.openFrom(QStringLiteral("settingsEntry"));
  if (!test.showHomePage(QStringLiteral("profile"))) return nullptr;
  return test.openFrom(appMessages().tools() + appMessages().settings());
}

// A row of the tools page and what it opens.
std::function<QWidget*(PageLayoutTest&)> fromTools(QString (AppMessages::*title)() const) {
  return [title](PageLayoutTest& test) -> QWidget* {
    if (!openTools(test)) return nullptr;
    return test.openFrom((appMessages().*title)());
  };
}

void turnDeveloperModeOn(PageLayoutTest& test) {
  test.updateAppSettings([](AppSettingProps props) {
    props.developerMode = true;
    return props;
  });
}

// The logs page on, with entries to list (long ones among them).
void turnLogsOn(PageLayoutTest& test) {
  test.updateAppSettings([](AppSettingProps props) {
    props.openLogs = true;
    return props;
  });
  QList<Log> logs;
  for (int i = 0; i < 12; ++i)
    logs.append(Log{i % 3 == 0 ? LogLevel::warning : LogLevel::info,
                    QStringLiteral("[APP] entry %1 of a long run of the core's own lines").arg(i),
                    QStringLiteral("2026-12-28 06:47:%1").arg(10 + i)});
  test.addLogs(logs);
}

// The logs: a destination of the rail on the wide layout, a row of the tools page on the narrow.
QWidget* openLogs(PageLayoutTest& test) {
  if (isWide(test)) return test.showHomePage(QStringLiteral("logs"));
  if (!openTools(test)) return nullptr;
  return test.openFrom(appMessages().logs());
}

QWidget* loginRoute(PageLayoutTest& test) { return test.settled(test.root().route()); }

const PageLayoutCase kProxyPages[] = {
    // The whole home route: the dashboard with the navigation beside or below it.
    {"Dashboard",
     [](PageLayoutTest& test) -> QWidget* {
       if (!test.showHomePage(QStringLiteral("dashboard"))) return nullptr;
       return test.settled(&test.home());
     }},
    {"NodeSheet",
     [](PageLayoutTest& test) -> QWidget* {
       if (!test.showHomePage(QStringLiteral("dashboard"))) return nullptr;
       return test.openFrom(QStringLiteral("nodeSelectionCard"));
     }},
    {"Logs", openLogs, turnLogsOn},
    {"Resources", fromTools(&AppMessages::resources)},
    {"Tools", openTools},
    {"About", fromTools(&AppMessages::about)},
    {"Theme", fromTools(&AppMessages::theme)},
    {"BasicConfig", fromTools(&AppMessages::basicConfig)},
    {"AdvancedConfig", fromTools(&AppMessages::advancedConfig)},
    {"Application", fromTools(&AppMessages::application)},
    {"DeveloperOptions", fromTools(&AppMessages::developerMode), turnDeveloperModeOn},
    {"Login", loginRoute, {}, false},
    {"Register",
     [](PageLayoutTest& test) { return test.openFrom(QStringLiteral("registerLink")); },
     {},
     false},
    {"ResetPassword",
     [](PageLayoutTest& test) { return test.openFrom(QStringLiteral("forgotLink")); },
     {},
     false},
};

TEST_P(PageLayoutTable, TextsHaveTheirRoomAndLieApart) { expectTidyLayout(); }

INSTANTIATE_TEST_SUITE_P(ProxyPages, PageLayoutTable,
                         testing::Combine(testing::ValuesIn(kProxyPages),
                                          testing::ValuesIn(kLayoutSizes)),
                         layoutCaseName);

// The language dialog lists every language at once, the last one whole.
TEST_F(PageLayoutTest, TheLanguageDialogShowsEveryLanguage) {
  openHomeIn(QStringLiteral("ru"), {1280, 800});
  ASSERT_NE(openTools(*this), nullptr);
  QWidget* dialog = openFrom(appMessages().language());
  ASSERT_NE(dialog, nullptr);
  const auto* list = dialog->findChild<QAbstractScrollArea*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
  QWidget* last = shown(appMessages().zh_TW(), dialog);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->visibleRegion().boundingRect().size(), last->size());
  EXPECT_TRUE(textLayoutFaults(*dialog).isEmpty())
      << textLayoutFaults(*dialog).join(QLatin1Char('\n')).toStdString();
}

}  // namespace
