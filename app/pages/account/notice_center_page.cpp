/*
 * Shows NoticeCenterState as widgets and sends user actions back to it. The first show, the
 * refresh button, a pull on the list and the error view's callback all call load(); the state then
 * emits changed() and the page rebuilds its whole body. A tap on a card takes a shorter path:
 * toggle() on the state, then toggled() back, which swaps that one card and leaves the rest of the
 * list in place.
 */
#include "pages/account/notice_center_page.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/adaptive_sheet_scaffold.h"
#include "controls/circular_progress.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/overlay_host.h"
#include "controls/pull_to_refresh.h"
#include "l10n/message_catalogue.h"
#include "pages/account/account_icons.h"
#include "pages/account/content_state_views.h"
#include "pages/account/notice_card.h"
#include "panel/panel_api_client.h"

namespace {

constexpr int kWideWindow = 600;

// The clock starts at the first call and is shared by every page, so only differences between
// readings mean anything. Unlike the time of day, it does not jump when the system time is
// changed.
qint64 steadyMilliseconds() {
  static const QElapsedTimer started = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  return started.elapsed();
}

}  // namespace

NoticeCenterPage::NoticeCenterPage(PanelApiClient& panel, OverlayHost& overlay, SheetType type,
                                   QWidget* parent)
    : NoticeCenterPage({[&panel] { return panel.fetchNotices(); }, steadyMilliseconds}, overlay,
                       type, parent) {}

NoticeCenterPage::NoticeCenterPage(NoticeCenterState::Services services, OverlayHost& overlay,
                                   SheetType type, QWidget* parent)
    : QWidget(parent), overlay_(overlay), state_(std::move(services)) {
  setObjectName(QStringLiteral("noticeCenter"));
  auto* action = new QWidget;
  auto* actionRow = new QHBoxLayout(action);
  actionRow->setContentsMargins(0, 0, 0, 0);
  refresh_ = new QToolButton(action);
  refresh_->setObjectName(QStringLiteral("refresh"));
  refresh_->setIconSize(MaterialIcon::barButtonIconSize);
  bindToolTip(*refresh_, &AppMessages::refresh);
  bindIcon(*refresh_, account_icons::refresh, &ColorScheme::onSurface);
  actionRow->addWidget(refresh_);
  // Shares the action row with the button; rebuild() shows exactly one of the two.
  ring_ = new CircularProgress(20, 2, action);
  ring_->setColorRole(&ColorScheme::primary);
  ring_->hide();
  actionRow->addWidget(ring_);
  connect(refresh_, &QToolButton::clicked, this, [this] { state_.load(); });

  auto* content = new QWidget;
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(0, 0, 0, 0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      new AdaptiveSheetScaffold(type, content, &AppMessages::noticeCenter, {action}, this));

  connect(&state_, &NoticeCenterState::changed, this, &NoticeCenterPage::rebuild);
  connect(&state_, &NoticeCenterState::toggled, this, &NoticeCenterPage::replaceCard);
  connect(&state_, &NoticeCenterState::refusedTooSoon, this,
          [this] { overlay_.showMessage(appMessages().noRefresh(), this); });
  followLook(*this, [this](const Look&) { rebuild(); });
}

void NoticeCenterPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events repeat when the page is hidden and shown again, but only the first one loads.
  if (started_) return;
  started_ = true;
  state_.load();
}

void NoticeCenterPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (cards_) cards_->setContentsMargins(sideSpace(), 8, sideSpace(), 8);
}

int NoticeCenterPage::sideSpace() const {
  const QWidget* top = window();
  return top && top->width() >= kWideWindow ? 16 : 12;
}

void NoticeCenterPage::rebuild() {
  refresh_->setVisible(!state_.isRefreshing());
  ring_->setVisible(state_.isRefreshing());
  // The call may come from inside the old body, since load() emits changed() before it first
  // waits. Deleting at once could destroy a widget still handling its event; hiding frees its
  // place in the layout until the deletion happens.
  if (body_) {
    body_->hide();
    body_->deleteLater();
  }
  // The card layout belonged to the old body; clearing it stops resizeEvent() and replaceCard()
  // from using a dead pointer.
  cards_ = nullptr;
  const auto& texts = appMessages();
  // The order of the cases matters: an error wins over notices kept from an earlier load. A retry
  // clears the error first, so kept notices reappear while it runs.
  if (state_.isLoading()) {
    body_ = makeBusyView(this);
  } else if (state_.errorText()) {
    body_ = makeLoadErrorView(
        texts.loadingFailed(), *state_.errorText(), [this] { state_.load(); }, this);
  } else if (!state_.notices().isEmpty()) {
    body_ = buildList();
  } else {
    body_ = makeEmptyView(account_icons::noNotice, texts.noNotice(), texts.noNoticeDesc(), this);
  }
  column_->addWidget(body_, 1);
  body_->show();
}

QWidget* NoticeCenterPage::buildList() {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("noticeList"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* list = new QWidget(scroll);
  cards_ = new QVBoxLayout(list);
  cards_->setContentsMargins(sideSpace(), 8, sideSpace(), 8);
  cards_->setSpacing(12);
  for (int position = 0; position < state_.notices().size(); ++position)
    cards_->addWidget(buildCard(position, list));
  // The stretch comes after the cards, so a card's layout index equals its notice's position, as
  // replaceCard() expects.
  cards_->addStretch();
  scroll->setWidget(list);
  new PullToRefresh(*scroll, [this] { return state_.load(); });
  return scroll;
}

NoticeCard* NoticeCenterPage::buildCard(int position, QWidget* list) {
  auto* card =
      new NoticeCard(state_.notices()[position], state_.isExpanded(position), network_, list);
  // The captured position stays right because a load that changes the notices also rebuilds every
  // card.
  connect(card, &NoticeCard::toggled, this, [this, position] { state_.toggle(position); });
  return card;
}

void NoticeCenterPage::replaceCard(int position) {
  // Outside the list view there is no card layout, and the trailing stretch has no widget: with 3
  // notices, index 3 yields null and nothing happens.
  QLayoutItem* item = cards_ ? cards_->itemAt(position) : nullptr;
  QWidget* old = item ? item->widget() : nullptr;
  if (!old) return;
  NoticeCard* card = buildCard(position, old->parentWidget());
  cards_->replaceWidget(old, card);
  old->hide();
  old->deleteLater();
  card->show();
}
