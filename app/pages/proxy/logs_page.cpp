/*
 * Shows the running log as a filtered list that can follow new entries or stay paused. New entries
 * go from the provider through receive(), which throttles them, into setState(); searches,
 * keywords and the follow button end there too. setState() is the one place that replaces state_
 * and brings the model, the button and the scroll position in line with it. A short press on the
 * button toggles following, a long one exports the log.
 */
#include "pages/proxy/logs_page.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "base/keyed_throttler.h"
#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/page_scaffold.h"
#include "controls/scrollbar_view.h"
#include "controls/theme.h"
#include "core/app_shell.h"
#include "core/safe_run.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "pages/proxy/log_detail_dialog.h"
#include "pages/proxy/log_item_delegate.h"
#include "pages/proxy/log_list_model.h"
#include "pages/proxy/logs_filter.h"
#include "pages/proxy/proxy_page_icons.h"
#include "platform/app_directories.h"
#include "state/provider_container.h"

namespace {

constexpr std::chrono::milliseconds kThrottle{300};
constexpr int kScrollDuration = 200;

// The platform's save dialog, as an awaitable.
QCoro::Task<std::optional<QString>> chooseWithDialog(QPointer<QWidget> parent, QString suggested,
                                                     QString folder) {
  auto* dialog = new QFileDialog(parent, QString(), QDir(folder).filePath(suggested));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The dialog deletes itself on closing and may also go with its parent, so after the wait it is
  // reached only through this guard.
  QPointer<QFileDialog> guard(dialog);
  // open() returns at once; the coroutine resumes on finished() without a nested event loop.
  dialog->open();
  const int result = co_await qCoro(dialog, &QDialog::finished);
  if (!guard || result != QDialog::Accepted || guard->selectedFiles().isEmpty())
    co_return std::nullopt;
  co_return guard->selectedFiles().first();
}

}  // namespace

LogsPage::LogsPage(PageContext& context, bool showsBack, QWidget* parent)
    : QWidget(parent),
      context_(context),
      list_(new QListView),
      model_(new LogListModel(this)),
      delegate_(new LogItemDelegate(this)),
      empty_(new EmptyStateView([] { return appMessages().nullTip(appMessages().logs()); },
                                new EmptyIllustration(EmptyIllustration::Kind::log))),
      follow_(new QToolButton(this)),
      scroll_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("logsPage"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(list_, 1);
  column->addWidget(empty_, 1);
  scaffold_ = new PageScaffold(&AppMessages::logs, body, showsBack, this);
  scaffold_->setBackBlock(&context.navigator.backBlock());
  scaffold_->setSearchState(
      AppBarSearchState{[this](const QString& query) { setQuery(query); }, true, std::nullopt});
  // Chips removed from the title bar's row come back here.
  scaffold_->setOnKeywordsChanged(
      [this](const QStringList& keywords) { setLogKeywords(keywords); });

  list_->setObjectName(QStringLiteral("logsList"));
  // The delegate gives every row the same height, so the view needs to measure only one of them.
  list_->setUniformItemSizes(true);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setMouseTracking(true);
  list_->viewport()->setAttribute(Qt::WA_Hover);
  new ScrollbarView(*list_);
  followLook(*list_, [this](const Look&) { delegate_->setStyle(font(), themeSchemeOf(*this)); });
  // A view doesn't take ownership of its delegate or model; both are children of the page.
  list_->setItemDelegate(delegate_);
  list_->setModel(model_);
  connect(delegate_, &LogItemDelegate::levelTapped, this, &LogsPage::addKeyword);
  connect(delegate_, &LogItemDelegate::rowTapped, this,
          [this](const QModelIndex& index) { showDetail(model_->logAt(index.row())); });
  // actionTriggered comes from slider actions such as a drag, not from setValue(), so the page's
  // own scrolling doesn't pause the list. While busy_ is set, user actions don't pause it either.
  connect(list_->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
    if (busy_ || !state_.autoScrollToEnd) return;
    LogsState next = state_;
    next.autoScrollToEnd = false;
    setState(next);
  });
  empty_->setObjectName(QStringLiteral("logsEmpty"));

  follow_->setObjectName(QStringLiteral("logsFollowButton"));
  bindStyleSheet(*follow_,
                 QStringLiteral("QToolButton, QToolButton:hover { background: {primaryContainer}; "
                                "border-radius: 16px; }"));
  follow_->setIconSize(QSize(24, 24));
  follow_->setFixedSize(56, 56);
  // The filter sees the button's presses and releases first, which lets eventFilter() tell a tap
  // from a hold.
  follow_->installEventFilter(this);
  scaffold_->setFloatingActionButton(follow_);
  holdTimer_.setSingleShot(true);
  holdTimer_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  connect(&holdTimer_, &QTimer::timeout, this, [this] {
    // Marks the press as used up, so the release that follows doesn't also toggle following. The
    // export is a coroutine that runs on after its task object is dropped.
    held_ = true;
    auto exporting = exportLogsAction();
  });

  scroll_->setDuration(kScrollDuration);
  QEasingCurve easeOut(QEasingCurve::BezierSpline);
  easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
  scroll_->setEasingCurve(easeOut);
  connect(scroll_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { list_->verticalScrollBar()->setValue(value.toInt()); });
  // Only a run that reaches its end emits finished. One stopped midway and started again keeps
  // busy_ set until the new run is done.
  connect(scroll_, &QVariantAnimation::finished, this, [this] { busy_ = false; });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(scaffold_);
  // Applying the unchanged state again refreshes the button's icon and tooltip for the new look;
  // as the rows are equal, it neither reloads the list nor scrolls.
  followLook(*this, [this](const Look&) { setState(state_); });
}

LogsPage::~LogsPage() = default;

void LogsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show loads the log and subscribes; later shows find the subscription in place.
  if (started_) return;
  started_ = true;
  // The present entries are shown straight away, without waiting for a change or the throttle.
  latest_ = context_.container.read(logsProvider);
  LogsState next = state_;
  next.logs = latest_.items();
  setState(next);
  QPointer<LogsPage> self(this);
  logs_ = context_.container.listen(
      logsProvider, [this, self](const CappedList<Log>&, const CappedList<Log>& next) {
        if (self) receive(next);
      });
}

void LogsPage::receive(const CappedList<Log>& logs) {
  if (logs == latest_) return;
  // Stored before the throttle, so whichever call gets through shows the newest entries and not
  // those it was made with.
  latest_ = logs;
  QPointer<LogsPage> self(this);
  KeyedThrottler::instance().call(
      FunctionTag::logs,
      [self] {
        if (!self || self->latest_.items() == self->state_.logs) return;
        // The state changes in a later turn of the event loop, not inside the throttler's call. By
        // then the page may be gone, so the pointer is checked again, and latest_ is read afresh.
        QTimer::singleShot(0, self, [self] {
          if (!self) return;
          LogsState next = self->state_;
          next.logs = self->latest_.items();
          self->setState(next);
        });
      },
      false, kThrottle);
}

QList<Log> LogsPage::shownLogs() const {
  return filterLogs(state_.logs, state_.keywords, state_.query);
}

// The old rows and the old following flag must be taken before state_ is replaced, because
// shownLogs() filters whatever state_ holds.
void LogsPage::setState(LogsState next) {
  const QList<Log> before = shownLogs();
  const bool wasFollowing = state_.autoScrollToEnd;
  state_ = std::move(next);
  const QList<Log> shown = shownLogs();
  follow_->setIcon(
      MaterialIcon::icon(state_.autoScrollToEnd ? proxyPageIcons::follow : proxyPageIcons::paused,
                         QColor::fromRgba(themeSchemeOf(*this).onPrimaryContainer)));
  follow_->setToolTip(state_.autoScrollToEnd ? appMessages().pauseLogsHint()
                                             : appMessages().resumeLogsHint());
  empty_->setVisible(shown.isEmpty());
  list_->setVisible(!shown.isEmpty());
  // The model is reset only when the visible rows differ; an entry hidden by the filter leaves the
  // list untouched.
  if (shown != before) {
    QScrollBar* bar = list_->verticalScrollBar();
    const int kept = bar->value();
    // Entries come in at the top: while paused the rows in view stay where they were.
    const int added = int(shown.size() - before.size());
    model_->setLogs(shown);
    // The offset grows by the height of the rows added: at 200, three new rows of 96 ask for 488.
    // The old value is read before setLogs(), as a model reset can move the bar.
    if (!state_.autoScrollToEnd && added > 0) bar->setValue(kept + added * delegate_->rowHeight());
  }
  // Scrolls when following has just been switched on or the rows changed while it is on.
  if (state_.autoScrollToEnd && (!wasFollowing || shown != before)) scrollToEnd();
}

// The end here is the top of the list, the bar's minimum, since the newest entry is row 0.
void LogsPage::scrollToEnd() {
  QPointer<LogsPage> self(this);
  // Set before the deferred step, so that a scroll action arriving in between doesn't pause the
  // list.
  busy_ = true;
  // Waiting one turn lets the view take in the new rows before the bar is read.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    QScrollBar* bar = self->list_->verticalScrollBar();
    // Already at the top, so no animation runs and no finished signal would clear busy_; it is
    // cleared here.
    if (bar->value() == bar->minimum()) {
      self->busy_ = false;
      return;
    }
    self->scroll_->stop();
    self->scroll_->setStartValue(bar->value());
    self->scroll_->setEndValue(bar->minimum());
    self->scroll_->start();
  });
}

void LogsPage::setQuery(const QString& query) {
  LogsState next = state_;
  next.query = query;
  setState(next);
}

void LogsPage::setLogKeywords(const QStringList& keywords) {
  LogsState next = state_;
  next.keywords = keywords;
  setState(next);
}

void LogsPage::addKeyword(const QString& level) {
  scaffold_->addKeyword(level);
  // The scaffold holds the keyword chips, so the list is read back from it and both stay the same.
  setLogKeywords(scaffold_->keywords());
}

void LogsPage::toggleFollowing() {
  LogsState next = state_;
  next.autoScrollToEnd = !next.autoScrollToEnd;
  setState(next);
}

QCoro::Task<> LogsPage::exportLogsAction() {
  QPointer<LogsPage> self(this);
  // Read from the provider and not from state_, so the export holds all its entries, whatever the
  // search, the keywords or the throttle leave out on the page.
  const QList<Log> entries = context_.container.read(logsProvider).items();
  SaveFileChooser chooser = chooser_;
  if (!chooser)
    chooser = [self](QString suggested, QString folder) {
      return chooseWithDialog(self.data(), std::move(suggested), std::move(folder));
    };
  const QString temporary = AppDirectories::instance().temporaryDirectory();
  const QString home = appHomePath();
  // Everything the export needs is captured by value, because the page may be destroyed while the
  // save dialog is open.
  std::function<QCoro::Task<bool>()> run = [entries, temporary, home, chooser] {
    return exportLogs(entries, temporary, home, chooser);
  };
  SafeRunOptions options;
  options.title = appMessages().exportLogs();
  // Taken before the wait; afterwards the coroutine uses this reference and no member of the page.
  AppShell& shell = context_.shell;
  const std::optional<bool> saved = co_await safeRun<bool>(shell, run, options);
  // A cancelled choice gives false and a run without a result gives an empty optional; neither
  // shows the success message.
  if (saved == true)
    co_await shell.showTipDialog(appMessages().exportSuccess(), appMessages().tip());
}

void LogsPage::showDetail(const Log& log) {
  auto shown = context_.overlay.showDialog<bool>(new LogDetailDialog(log), this);
}

// The press goes on to the button, while the release ends here, so toggling depends on this code
// and not on the button's clicked signal.
bool LogsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == follow_) {
    if (event->type() == QEvent::MouseButtonPress) {
      held_ = false;
      holdTimer_.start();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const bool wasHeld = held_;
      holdTimer_.stop();
      held_ = false;
      // A release outside the button cancels the tap, and one after the hold timer has fired
      // belongs to the export.
      if (!wasHeld &&
          follow_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        toggleFollowing();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
