#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/json.h"
#include "controls/overflow_tooltip_text.h"
#include "disk_faults.h"
#include "model/settings_providers.h"
#include "shell/app_composition.h"
#include "state/provider_container.h"
#include "test_support.h"

namespace {

// The assembled app in a main window shown by this test's X server, signed in (so it opens on
// the home route) over a home folder of the test's own and the stand-in core.
class WindowLife : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    // The app resolves its folders at their first use, which comes after this.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    const QString support = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_TRUE(support.startsWith(home.path())) << support.toStdString();
    ASSERT_TRUE(QDir().mkpath(support));
    QFile preferences(QDir(support).filePath(QStringLiteral("preferences.json")));
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    const Json stored = {{"auth_token", "demo-token"}, {"config", "{}"}, {"version", 1}};
    preferences.write(QByteArray::fromStdString(stored.dump()));
  }

  void start(AppCompositionOptions options = {}) {
    auto* view = new QWidget;
    window.setCentralWidget(view);
    window.resize(1280, 800);
    app = new AppComposition(*view, std::move(options));
    auto started = app->start();
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }, 20s));
    ASSERT_TRUE(waitUntil([&] { return find<QWidget>(QStringLiteral("dashboardPage")); }, 20s));
  }

  template <typename T>
  T* find(const QString& name) const {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (T* found = widget->findChild<T*>(name); found && found->isVisible()) return found;
    return nullptr;
  }

  // Whether the Logs page's list shows a line with the text.
  bool logsListShows(const QString& text) const {
    const QListView* list = find<QListView>(QStringLiteral("logsList"));
    if (!list) return false;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->index(row, 0).data().toString().contains(text)) return true;
    return false;
  }

  QTemporaryDir home;
  QMainWindow window;
  AppComposition* app = nullptr;
};

TEST_F(WindowLife, AppLinesAndFrameworkWarningsReachTheLogsPage) {
  start();
  // The Logs page is offered while the core's log stream is on.
  AppSettingProps settings = app->container().read(appSettingProvider);
  settings.openLogs = true;
  app->container().notifier(appSettingProvider).setState(settings);
  ASSERT_TRUE(waitUntil([&] { return find<QToolButton>(QStringLiteral("nav_logs")); }));
  QToolButton* logs = find<QToolButton>(QStringLiteral("nav_logs"));
  ASSERT_NE(logs, nullptr);
  logs->click();
  ASSERT_TRUE(waitUntil([&] { return find<QListView>(QStringLiteral("logsList")); }));

  // The list takes app lines once the controller's start-up has finished.
  QElapsedTimer sinceWarning;
  const QString shown = QStringLiteral("[APP] exception: cannot load **** stack: default");
  EXPECT_TRUE(waitUntil(
      [&] {
        if (!sinceWarning.isValid() || sinceWarning.elapsed() > 300) {
          qWarning("cannot load https://panel.example.com/image.png");
          sinceWarning.start();
        }
        return logsListShows(shown);
      },
      30s));

  window.showMinimized();
  window.showNormal();
  EXPECT_TRUE(waitUntil([&] { return logsListShows(QStringLiteral("[APP] minimize")); }));
}

// The window manager is told that the main window has no maximise button and no maximise action
// (the Motif hints every X window manager reads).
TEST_F(WindowLife, TheMainWindowCannotBeMaximised) {
  start();
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  const char* name = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, true, uint16_t(strlen(name)), name), nullptr);
  ASSERT_NE(atom, nullptr);
  xcb_get_property_reply_t* hints =
      xcb_get_property_reply(connection,
                             xcb_get_property(connection, false, xcb_window_t(window.winId()),
                                              atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 5),
                             nullptr);
  free(atom);
  ASSERT_NE(hints, nullptr);
  ASSERT_EQ(xcb_get_property_value_length(hints), 5 * 4);
  const auto* fields = static_cast<const uint32_t*>(xcb_get_property_value(hints));
  constexpr uint32_t functionsGiven = 1 << 0, decorationsGiven = 1 << 1;
  constexpr uint32_t allFunctions = 1 << 0, maximiseFunction = 1 << 4;
  constexpr uint32_t allDecorations = 1 << 0, maximiseButton = 1 << 6;
  // With the "all" bit set the other bits name what is taken away.
  const auto offers = [](uint32_t field, uint32_t all, uint32_t bit) {
    return (field & all) ? !(field & bit) : (field & bit) != 0;
  };
  EXPECT_TRUE(fields[0] & functionsGiven);
  EXPECT_FALSE(offers(fields[1], allFunctions, maximiseFunction)) << fields[1];
  EXPECT_TRUE(!(fields[0] & decorationsGiven) || !offers(fields[2], allDecorations, maximiseButton))
      << fields[2];
  free(hints);
}

TEST_F(WindowLife, TheIntranetIpTileShowsTheAddressFoundAtStart) {
  AppCompositionOptions options;
  options.localAddress = [] { return QStringLiteral("10.20.30.40"); };
  start(std::move(options));
  QToolButton* feature = find<QToolButton>(QStringLiteral("featureButton"));
  ASSERT_NE(feature, nullptr);
  feature->click();
  EXPECT_TRUE(waitUntil([&] {
    const auto* address = find<OverflowTooltipText>(QStringLiteral("intranetIp"));
    return address && address->fullText() == QStringLiteral("10.20.30.40") && !address->overflows();
  }));
}

// A support folder that cannot be written is no other running copy: start-up shows the lock's
// reason on the critical-error screen, and closing it ends the app with a failure status.
TEST_F(WindowLife, ALockFileThatCannotBeMadeShowsWhyAndEndsWithAFailureStatus) {
  const ReadOnlyMount readOnly(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  if (!readOnly.isMounted()) GTEST_SKIP() << readOnly.refusal().toStdString();
  auto* view = new QWidget;
  window.setCentralWidget(view);
  app = new AppComposition(*view);
  auto started = app->start();
  ASSERT_TRUE(waitUntil([&] { return find<QLabel>(QStringLiteral("criticalErrorText")); }, 20s));
  const QString shown = find<QLabel>(QStringLiteral("criticalErrorText"))->text();
  EXPECT_TRUE(shown.contains(QStringLiteral("pelwickCore.lock could not be opened: ") +
                             qt_error_string(EROFS)))
      << shown.toStdString();
  QTimer::singleShot(0, &window, [&] { window.close(); });
  QTimer::singleShot(20s, &window, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QCoreApplication::exec(), 1);
}

}  // namespace
