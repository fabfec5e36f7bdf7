/*
 * Builds the developer page: a card with the mode switch, then a headed card with the log settings
 * and the diagnosis actions, in a scroll area. The switches and the log level write through lenses
 * to the app settings or the core patch. The tap rows act on the page context; clearing data and
 * pruning the cache start coroutines that go on after the tap handler has returned. The context
 * must therefore outlive both the rows and those coroutines.
 */
#include "pages/settings/developer_options_page.h"

#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "base/app_logger.h"
#include "controls/look_bindings.h"
#include "controls/maintenance_actions.h"
#include "controls/overlay_host.h"
#include "controls/section_header.h"
#include "controls/settings_section.h"
#include "controls/tip_dialog.h"
#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "pages/settings/logs_test.h"
#include "pages/settings/member_text.h"
#include "pages/settings/settings_rows.h"

namespace {

// Used for the page margins and for the gap between the two cards, so they stay equal.
constexpr int inset = 16;

// Rows on a rounded block of their own, clipped to its corners by the rows' inset.
QFrame* card(const QList<QWidget*>& rows) {
  auto* frame = new QFrame;
  frame->setObjectName(QStringLiteral("settingsCard"));
  // The selector names the frame's object name, so frames nested inside the rows do not take on
  // the background and the rounded corners.
  bindStyleSheet(*frame, QStringLiteral("QFrame#settingsCard { background: {surfaceContainerLow};"
                                        " border-radius: 14px; }"));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QWidget* row : rows) layout->addWidget(row);
  return frame;
}

// Resets the app's data once the user has confirmed the question; the data stays untouched on any
// other outcome.
QCoro::Task<> clearData(PageContext& context, QObject* owner) {
  // The row that was tapped may be deleted while the question is open; the guard then turns null
  // and the reset is not run.
  const QPointer<QObject> guard(owner);
  auto* question = new TipDialog(&AppMessages::confirmClearAllData);
  QCoro::Task<std::optional<bool>> asking = context.overlay.showDialog<bool>(question, owner);
  const std::optional<bool> answer = co_await std::move(asking);
  // Comparing the optional with `true` covers both refusals: a dialog closed without an answer is
  // empty, a declined one holds false.
  if (!guard || answer != true) co_return;
  co_await context.maintenance.resetAppData();
}

QCoro::Task<> pruneCache(PageContext& context) {
  // The tap handler drops this task, so nobody awaits it and an exception leaving the coroutine
  // would go unnoticed. A standard exception ends as a warning in the app log instead.
  try {
    co_await context.maintenance.pruneCache();
  } catch (const std::exception& failure) {
    appLog(QString::fromUtf8(failure.what()), LogLevel::warning);
  }
}

}  // namespace

SettingsPageContent developerOptionsPage(PageContext& context) {
  SettingsRows rows(context);
  // The lambdas copy this pointer; capturing the local `rows` by reference would leave them
  // dangling after the return.
  PageContext* page = &context;
  ListItem* modeRow = rows.switchRow(SettingsRows::text(&AppMessages::developerMode),
                                     appSettingProvider, field(&AppSettingProps::developerMode));
  const QList<QWidget*> options{
      rows.switchRow(SettingsRows::text(&AppMessages::logcat, &AppMessages::logcatDesc),
                     appSettingProvider, field(&AppSettingProps::openLogs)),
      rows.optionsRow(
          SettingsRows::text(&AppMessages::logLevel), patchClashConfigProvider,
          field(&ClashConfig::logLevel),
          {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error, LogLevel::silent},
          memberText<LogLevel>),
      rows.tapRow(SettingsRows::text(&AppMessages::messageTest),
                  [page](ListItem& row) {
                    page->overlay.showMessage(appMessages().messageTestTip(), &row);
                  }),
      rows.tapRow(SettingsRows::text(&AppMessages::logsTest),
                  [page](ListItem&) { addTestLogs(page->container); }),
      rows.tapRow(SettingsRows::text(&AppMessages::clearData),
                  [page](ListItem& row) { auto clearing = clearData(*page, &row); }),
      rows.tapRow(SettingsRows::text(&AppMessages::pruneCache),
                  [page](ListItem&) { auto pruning = pruneCache(*page); }),
  };
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(inset, inset, inset, inset);
  layout->setSpacing(0);
  layout->addWidget(card({modeRow}));
  layout->addSpacing(inset);
  layout->addWidget(new SectionHeader(&AppMessages::options, QMargins(0, 0, 0, 8)));
  layout->addWidget(card(buildSection(options)));
  // Takes up the spare height, so the cards stay at the top when the window is taller than the
  // content.
  layout->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidget(column);
  // Lets the column follow the viewport's width; otherwise the scroll area would keep it at its
  // own size.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  return {&AppMessages::developerMode, scroll, {}};
}
