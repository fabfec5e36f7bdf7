#include "pages/proxy/logs_page.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "base/keyed_throttler.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/page_title_bar.h"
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
constexpr int kFollowMargin = 16;

// The platform's save dialog, as an awaitable.
QCoro::Task<std::optional<QString>> chooseWithDialog(QPointer<QWidget> parent, QString suggested,
                                                     QString folder) {
  auto* dialog = new QFileDialog(parent, QString(), QDir(folder).filePath(suggested));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QFileDialog> guard(dialog);
  dialog->open();
  const int result = co_await qCoro(dialog, &QDialog::finished);
  if (!guard || result != QDialog::Accepted || guard->selectedFiles().isEmpty())
    co_return std::nullopt;
  co_return guard->selectedFiles().first();
}

}  // namespace

LogsPage::LogsPage(PageContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      search_(new QLineEdit(this)),
      chipsRow_(new QWidget(this)),
      chips_(new QHBoxLayout(chipsRow_)),
      list_(new QListView(this)),
      model_(new LogListModel(this)),
      delegate_(new LogItemDelegate(this)),
      empty_(new QLabel(this)),
      follow_(new QToolButton(this)),
      scroll_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("logsPage"));
  auto* title = new PageTitleBar(&AppMessages::logs, false, this);
  search_->setObjectName(QStringLiteral("logsSearch"));
  search_->setClearButtonEnabled(true);
  search_->setMaximumWidth(240);
  title->setActions({search_});
  connect(search_, &QLineEdit::textChanged, this, &LogsPage::setQuery);
  chipsRow_->setObjectName(QStringLiteral("logsKeywords"));
  chips_->setContentsMargins(16, 0, 16, 4);
  chips_->setSpacing(8);
  chips_->addStretch(1);
  chipsRow_->hide();

  list_->setObjectName(QStringLiteral("logsList"));
  list_->setUniformItemSizes(true);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setMouseTracking(true);
  list_->viewport()->setAttribute(Qt::WA_Hover);
  followLook(*list_, [this](const Look&) { delegate_->setStyle(font(), themeSchemeOf(*this)); });
  list_->setItemDelegate(delegate_);
  list_->setModel(model_);
  connect(delegate_, &LogItemDelegate::levelTapped, this, &LogsPage::addKeyword);
  connect(delegate_, &LogItemDelegate::rowTapped, this,
          [this](const QModelIndex& index) { showDetail(model_->logAt(index.row())); });
  connect(list_->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
    if (busy_ || !state_.autoScrollToEnd) return;
    LogsState next = state_;
    next.autoScrollToEnd = false;
    setState(next);
  });
  empty_->setObjectName(QStringLiteral("logsEmpty"));
  bindText(*empty_, [] { return appMessages().nullTip(appMessages().logs()); });
  empty_->setAlignment(Qt::AlignCenter);

  follow_->setObjectName(QStringLiteral("logsFollowButton"));
  bindStyleSheet(*follow_,
                 QStringLiteral("QToolButton, QToolButton:hover { background: {primaryContainer}; "
                                "border-radius: 16px; }"));
  follow_->setIconSize(QSize(24, 24));
  follow_->setFixedSize(56, 56);
  follow_->installEventFilter(this);
  holdTimer_.setSingleShot(true);
  holdTimer_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  connect(&holdTimer_, &QTimer::timeout, this, [this] {
    held_ = true;
    auto exporting = exportLogsAction();
  });

  scroll_->setDuration(kScrollDuration);
  QEasingCurve easeOut(QEasingCurve::BezierSpline);
  easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
  scroll_->setEasingCurve(easeOut);
  connect(scroll_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { list_->verticalScrollBar()->setValue(value.toInt()); });
  connect(scroll_, &QVariantAnimation::finished, this, [this] { busy_ = false; });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(title);
  layout->addWidget(chipsRow_);
  layout->addWidget(list_, 1);
  layout->addWidget(empty_, 1);
  follow_->raise();
  followLook(*this, [this](const Look&) { setState(state_); });
}

LogsPage::~LogsPage() = default;

void LogsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  placeFollowButton();
  if (started_) return;
  started_ = true;
  latest_ = context_.container.read(logsProvider).items();
  LogsState next = state_;
  next.logs = latest_;
  setState(next);
  QPointer<LogsPage> self(this);
  logs_ = context_.container.listen(
      logsProvider, [this, self](const CappedList<Log>&, const CappedList<Log>& next) {
        if (self) receive(next);
      });
}

void LogsPage::receive(const CappedList<Log>& logs) {
  if (logs.items() == latest_) return;
  latest_ = logs.items();
  QPointer<LogsPage> self(this);
  KeyedThrottler::instance().call(
      FunctionTag::logs,
      [self] {
        if (!self || self->latest_ == self->state_.logs) return;
        QTimer::singleShot(0, self, [self] {
          if (!self) return;
          LogsState next = self->state_;
          next.logs = self->latest_;
          self->setState(next);
        });
      },
      false, kThrottle);
}

QList<Log> LogsPage::shownLogs() const {
  return filterLogs(state_.logs, state_.keywords, state_.query);
}

void LogsPage::setState(LogsState next) {
  const QList<Log> before = shownLogs();
  const bool wasFollowing = state_.autoScrollToEnd;
  const bool keywordsChanged = next.keywords != state_.keywords;
  state_ = std::move(next);
  const QList<Log> shown = shownLogs();
  if (keywordsChanged) rebuildKeywordChips();
  follow_->setIcon(
      MaterialIcon::icon(state_.autoScrollToEnd ? proxyPageIcons::follow : proxyPageIcons::paused,
                         QColor::fromRgba(themeSchemeOf(*this).onPrimaryContainer)));
  follow_->setToolTip(state_.autoScrollToEnd ? appMessages().pauseLogsHint()
                                             : appMessages().resumeLogsHint());
  empty_->setVisible(shown.isEmpty());
  list_->setVisible(!shown.isEmpty());
  if (shown != before) {
    QScrollBar* bar = list_->verticalScrollBar();
    const int kept = bar->value();
    // Entries come in at the top: while paused the rows in view stay where they were.
    const int added = int(shown.size() - before.size());
    model_->setLogs(shown);
    if (!state_.autoScrollToEnd && added > 0) bar->setValue(kept + added * delegate_->rowHeight());
  }
  if (state_.autoScrollToEnd && (!wasFollowing || shown != before)) scrollToEnd();
}

void LogsPage::scrollToEnd() {
  QPointer<LogsPage> self(this);
  busy_ = true;
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    QScrollBar* bar = self->list_->verticalScrollBar();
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
  if (state_.keywords.contains(level)) return;
  setLogKeywords(state_.keywords + QStringList{level});
}

void LogsPage::toggleFollowing() {
  LogsState next = state_;
  next.autoScrollToEnd = !next.autoScrollToEnd;
  setState(next);
}

void LogsPage::rebuildKeywordChips() {
  while (chips_->count() > 1) {
    QLayoutItem* item = chips_->takeAt(0);
    delete item->widget();
    delete item;
  }
  for (const QString& keyword : std::as_const(state_.keywords)) {
    auto* chip = new QToolButton(chipsRow_);
    chip->setObjectName(QStringLiteral("keyword_") + keyword);
    chip->setText(keyword);
    chip->setIcon(MaterialIcon::icon(proxyPageIcons::close,
                                     QColor::fromRgba(themeSchemeOf(*this).onSurfaceVariant), 16));
    chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    chip->setLayoutDirection(Qt::RightToLeft);
    connect(chip, &QToolButton::clicked, this, [this, keyword] {
      QStringList keywords = state_.keywords;
      keywords.removeAll(keyword);
      setLogKeywords(keywords);
    });
    chips_->insertWidget(chips_->count() - 1, chip);
  }
  chipsRow_->setVisible(!state_.keywords.isEmpty());
}

QCoro::Task<> LogsPage::exportLogsAction() {
  QPointer<LogsPage> self(this);
  const QList<Log> entries = context_.container.read(logsProvider).items();
  SaveFileChooser chooser = chooser_;
  if (!chooser)
    chooser = [self](QString suggested, QString folder) {
      return chooseWithDialog(self.data(), std::move(suggested), std::move(folder));
    };
  const QString temporary = AppDirectories::instance().temporaryDirectory();
  const QString home = appHomePath();
  std::function<QCoro::Task<bool>()> run = [entries, temporary, home, chooser] {
    return exportLogs(entries, temporary, home, chooser);
  };
  SafeRunOptions options;
  options.title = appMessages().exportLogs();
  AppShell& shell = context_.shell;
  const std::optional<bool> saved = co_await safeRun<bool>(shell, run, options);
  if (saved == true)
    co_await shell.showTipDialog(appMessages().exportSuccess(), appMessages().tip());
}

void LogsPage::showDetail(const Log& log) {
  auto shown = context_.overlay.showDialog<bool>(new LogDetailDialog(log), this);
}

bool LogsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == follow_) {
    if (event->type() == QEvent::MouseButtonPress) {
      held_ = false;
      holdTimer_.start();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const bool wasHeld = held_;
      holdTimer_.stop();
      held_ = false;
      if (!wasHeld &&
          follow_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        toggleFollowing();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void LogsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeFollowButton();
}

void LogsPage::placeFollowButton() {
  follow_->move(width() - follow_->width() - kFollowMargin,
                height() - follow_->height() - kFollowMargin);
  follow_->raise();
}
