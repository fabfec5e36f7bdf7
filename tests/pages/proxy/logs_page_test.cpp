/*
 * Checks the log filter, the badge colours, the export to a file and the logs page that joins
 * them. The first tests call the free functions with a small fixed list. The page tests feed
 * logsProvider and read the rows back from the list's model, which is refilled after a throttle,
 * so later additions are awaited with waitUntil.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "base/file_write_fault.h"
#include "controls/common_chip.h"
#include "core/text_error.h"
#include "disk_faults.h"
#include "pages/proxy/log_export.h"
#include "pages/proxy/log_level_colors.h"
#include "pages/proxy/log_list_model.h"
#include "pages/proxy/logs_filter.h"
#include "pages/proxy/logs_page.h"
#include "proxy_pages_fixture.h"

namespace {

Log entry(LogLevel level, const QString& payload, const QString& time = "2024-03-05 10:00:00") {
  return Log{level, payload, time};
}

QStringList payloads(const QList<Log>& logs) {
  QStringList list;
  for (const Log& log : logs) list.append(log.payload);
  return list;
}

// Each entry has its own level. The word error appears once only as a level and once, in mixed
// case, only inside a payload, so the two ways of matching can be told apart.
const QList<Log> kSample{
    entry(LogLevel::info, "dial tcp ok"), entry(LogLevel::error, "handshake failed"),
    entry(LogLevel::warning, "Stream ERRor reset"), entry(LogLevel::debug, "match rule")};

TEST(LogsFilter, KeywordsMustAllEqualTheLevelAndTheQueryMatchesPayloadOrLevel) {
  EXPECT_EQ(payloads(filterLogs(kSample, {}, "")).size(), 4);
  EXPECT_EQ(payloads(filterLogs(kSample, {"error"}, "")), QStringList{"handshake failed"});
  // An entry has one level, so two different keywords can never both equal it and the result is
  // empty.
  EXPECT_TRUE(filterLogs(kSample, {"error", "info"}, "").isEmpty());
  // The first hit matches through its level, error, and the second through its payload; case is
  // ignored in both.
  EXPECT_EQ(payloads(filterLogs(kSample, {}, "ERR")),
            (QStringList{"handshake failed", "Stream ERRor reset"}));
  // Keyword and query must both hold: the error entry matches the query but is dropped by the
  // keyword.
  EXPECT_EQ(payloads(filterLogs(kSample, {"warning"}, "err")), QStringList{"Stream ERRor reset"});
}

TEST(LogsFilter, BadgeTextNeverTakesALightLevelColour) {
  const QColor onSurface(20, 20, 20);
  // Guards the premise of the next line: debug's own colour is a light one, so its badge text
  // falls back to onSurface. Error and silent keep their own colours.
  EXPECT_GT(relativeLuminance(*logLevelColor(LogLevel::debug)), 0.5);
  EXPECT_EQ(logBadgeTextColor(LogLevel::debug, onSurface), onSurface);
  EXPECT_EQ(logBadgeTextColor(LogLevel::info, onSurface), onSurface);
  EXPECT_EQ(logBadgeTextColor(LogLevel::error, onSurface), QColor(255, 82, 82));
  EXPECT_EQ(logBadgeTextColor(LogLevel::silent, onSurface), QColor(97, 97, 97));
}

TEST(LogExport, NameAndLinesAreMasked) {
  EXPECT_EQ(logExportFileName(QDate(2024, 3, 5)), "Corvala_2024-03-05.log");
  const QString joined = joinLogLines(
      {entry(LogLevel::info, "connect to 203.0.113.7:443"), entry(LogLevel::error, "b", "t2")});
  const QStringList lines = joined.split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_FALSE(joined.contains("203.0.113.7")) << joined.toStdString();
  EXPECT_TRUE(lines[0].startsWith("Log(logLevel: LogLevel.info, payload: connect to "));
  EXPECT_EQ(lines[1], "Log(logLevel: LogLevel.error, payload: b, dateTime: t2)");
  // Lines are joined without a final newline, so splitting gives exactly one part per entry. The
  // counts in the export tests rely on this.
  EXPECT_FALSE(joined.endsWith('\n'));
}

TEST(LogExport, WritesTheChosenFileAndAlwaysDropsTheTemporaryOne) {
  QTemporaryDir temporary;
  QTemporaryDir target;
  QString suggested;
  const QString path = target.filePath("out.log");
  // A coroutine lambda reads its captures through the lambda object, so the chooser is a named
  // local that outlives every await using it.
  SaveFileChooser choose = [&](QString name, QString) -> QCoro::Task<std::optional<QString>> {
    suggested = name;
    co_return path;
  };
  EXPECT_TRUE(await(exportLogs(kSample, temporary.path(), target.path(), choose)));
  EXPECT_EQ(suggested, logExportFileName(QDate::currentDate()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().split('\n').size(), 4);
  EXPECT_TRUE(QDir(temporary.path()).isEmpty());

  // An empty log list still counts as a successful export and replaces the four lines written
  // before with an empty file.
  EXPECT_TRUE(await(exportLogs({}, temporary.path(), target.path(), choose)));
  QFile empty(path);
  ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
  EXPECT_TRUE(empty.readAll().isEmpty());

  SaveFileChooser cancel = [](QString, QString) -> QCoro::Task<std::optional<QString>> {
    co_return std::nullopt;
  };
  // A cancelled choice returns false, and the temporary directory must end up empty on this path
  // too.
  EXPECT_FALSE(await(exportLogs(kSample, temporary.path(), target.path(), cancel)));
  EXPECT_TRUE(QDir(temporary.path()).isEmpty());
}

TEST(LogExport, AFullDiskAtAnyWriteStepKeepsTheChosenFileAsItWas) {
  QTemporaryDir temporary;
  QTemporaryDir target;
  const QString path = target.filePath("out.log");
  ASSERT_TRUE(putFile(path, "an earlier export"));
  SaveFileChooser choose = [&](QString, QString) -> QCoro::Task<std::optional<QString>> {
    co_return path;
  };
  for (const FileWriteStep step : kFileWriteSteps) {
    SCOPED_TRACE(fileWriteStepName(step));
    // The fault lives for one round of the loop, so each write step is failed on its own. Every
    // round must leave the earlier export untouched, which also gives the next round the same
    // start.
    const FileWriteFault fault(step, QStringLiteral("out.log"));
    EXPECT_EQ(failureText<TextError>(
                  [&] { await(exportLogs(kSample, temporary.path(), target.path(), choose)); }),
              QStringLiteral("Cannot write %1: %2").arg(path, diskFullReason()));
    EXPECT_EQ(fileBytes(path), "an earlier export");
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
    // Hidden files are listed as well, so that a partly written file left beside the target under
    // a dotted name would be noticed.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.log"});
  }
}

class LogsPageTest : public ProxyPagesTest {
 protected:
  void addLogs(const QList<Log>& logs) {
    // Adds entries one at a time, so a list of n entries makes n separate changes to the provider.
    for (const Log& log : logs) container.notifier(logsProvider).addLog(log);
  }
  // Reads the rows from top to bottom as the model gives them. The cast is unchecked and relies on
  // the page's list using a LogListModel directly.
  QStringList shown(LogsPage& page) const {
    auto* model = static_cast<LogListModel*>(page.list()->model());
    QStringList list;
    for (int row = 0; row < model->rowCount(); ++row) list.append(model->logAt(row).payload);
    return list;
  }
};

TEST_F(LogsPageTest, NewestFirstAndABurstArrivesOnceAfterTheThrottle) {
  addLogs({entry(LogLevel::info, "first"), entry(LogLevel::info, "second")});
  auto* page = new LogsPage(context);
  show(page);
  EXPECT_EQ(shown(*page), (QStringList{"second", "first"}));
  int resets = 0;
  // Connected after the first fill, so only resets caused by the burst are counted.
  QObject::connect(page->list()->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
  for (int i = 0; i < 50; ++i) addLogs({entry(LogLevel::info, QString("burst %1").arg(i))});
  // Shorter than the throttle: the 50 additions must not have reached the model yet. Afterwards
  // one reset brings all 2 + 50 = 52 rows.
  spinFor(100ms);
  EXPECT_EQ(resets, 0);
  EXPECT_TRUE(waitUntil([&] { return shown(*page).size() == 52; }));
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(shown(*page).first(), "burst 49");
}

TEST_F(LogsPageTest, KeywordChipsFilterAndRemovingThemShowsEverything) {
  addLogs(kSample);
  auto* page = new LogsPage(context);
  show(page);
  page->addKeyword("error");
  // Adding a keyword twice keeps a single copy.
  page->addKeyword("error");
  EXPECT_EQ(page->state().keywords, QStringList{"error"});
  EXPECT_EQ(shown(*page), QStringList{"handshake failed"});
  page->addKeyword("info");
  EXPECT_TRUE(page->findChild<QWidget*>("logsEmpty")->isVisible());
  // The scaffold's chips remove their keyword.
  for (const QString keyword : {"info", "error"}) {
    // Cleared for each keyword, and the chips are searched again, because removing one changes the
    // row. A missing chip then fails the assertion instead of reusing the old button.
    QToolButton* remove = nullptr;
    for (const CommonChip* chip : page->findChildren<CommonChip*>())
      if (chip->label() == keyword) remove = chip->findChild<QToolButton*>("chipDelete");
    ASSERT_NE(remove, nullptr) << keyword.toStdString();
    remove->click();
    spinFor(50ms);
  }
  EXPECT_TRUE(waitUntil([&] { return shown(*page).size() == 4; }));
  EXPECT_TRUE(page->state().keywords.isEmpty());
  EXPECT_FALSE(page->findChild<QWidget*>("keywordRow")->isVisible());
}

TEST_F(LogsPageTest, ScrollingByHandStopsFollowingUntilTheButtonIsPressed) {
  QList<Log> many;
  // A hundred lines overflow the list, so the scroll bar has room to move.
  for (int i = 0; i < 100; ++i) many.append(entry(LogLevel::info, QString("line %1").arg(i)));
  addLogs(many);
  auto* page = new LogsPage(context);
  show(page);
  QScrollBar* bar = page->list()->verticalScrollBar();
  auto* follow = page->findChild<QToolButton*>("logsFollowButton");
  ASSERT_NE(follow, nullptr);
  // The scaffold floats it whole, 16 in from the page's lower right corner.
  const QRect corner(follow->mapTo(page, QPoint(0, 0)), follow->size());
  EXPECT_EQ(follow->size(), QSize(56, 56));
  // QRect::right() is the last pixel inside the rectangle, left + width - 1, so one more is
  // subtracted to get the gap. The same holds for bottom().
  EXPECT_EQ(page->width() - corner.right() - 1, 16);
  EXPECT_EQ(page->height() - corner.bottom() - 1, 16);
  EXPECT_EQ(follow->toolTip(), "Pause auto-scroll (hold to export logs)");
  // The newest entry is at the top, so following means staying at value 0, not at the bar's
  // maximum.
  EXPECT_EQ(bar->value(), 0);
  spinFor(50ms);
  // triggerAction moves the bar as a user's step would, and that turns following off.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_FALSE(page->state().autoScrollToEnd);
  EXPECT_EQ(follow->toolTip(), "Resume auto-scroll (hold to export logs)");
  const int kept = bar->value();
  addLogs({entry(LogLevel::info, "newer")});
  EXPECT_TRUE(waitUntil([&] { return shown(*page).first() == "newer"; }));
  spinFor(300ms);
  // The new row goes in above the visible ones, so the value has to grow to keep the same lines in
  // view.
  EXPECT_GT(bar->value(), kept);
  page->toggleFollowing();
  EXPECT_TRUE(page->state().autoScrollToEnd);
  EXPECT_TRUE(waitUntil([&] { return bar->value() == 0; }));
}

TEST_F(LogsPageTest, ExportSavesEveryEntryAndReportsSuccess) {
  addLogs(kSample);
  auto* page = new LogsPage(context);
  show(page);
  // The filter leaves one row on the page, yet the file must hold all four entries: export ignores
  // keywords.
  page->addKeyword("error");
  QTemporaryDir target;
  const QString path = target.filePath("all.log");
  // Replaces the file dialog with a fixed answer, so the export can finish without a user.
  page->setSaveFileChooser(
      [path](QString, QString) -> QCoro::Task<std::optional<QString>> { co_return path; });
  await(page->exportLogsAction());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().split('\n').size(), 4);
  EXPECT_EQ(shell.dialogs, QStringList{"Export Success"});
}

}  // namespace
