/*
 * Lays out the invite management page and keeps it in step with an InvitePageState, which does the
 * loading and the commission moves. Clicks, pulls and tab changes call into the state; the state
 * answers with changed, and showState then redraws the widgets from it. The list rows hold no data
 * of their own but read the state through callbacks. Texts for the user arrive as message signals
 * and go to the overlay. The constructor must build the state first, then the widgets, then the
 * connections, and start the first load last.
 */
#include "pages/support/invite_page.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/adaptive_sheet_scaffold.h"
#include "controls/centered_tab_widget.h"
#include "controls/common_card.h"
#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/overlay_host.h"
#include "controls/pull_to_refresh.h"
#include "controls/refresh_action.h"
#include "controls/status_body.h"
#include "controls/wrap_layout.h"
#include "l10n/message_catalogue.h"
#include "pages/support/commission_dialog.h"
#include "pages/support/info_card_delegate.h"
#include "pages/support/invite_qr_dialog.h"
#include "pages/support/money_text.h"
#include "pages/support/support_icons.h"
#include "pages/support/support_services.h"
#include "pages/support/ticket_detail_page_state.h"
#include "pages/support/value_tile.h"
#include "panel/session_store.h"
#include "state/provider_container.h"

namespace {

// The create button is shown for up to nine codes and hidden from the tenth on.
constexpr int kMaxCodes = 10;
// Both tabs share this height, so switching between them does not move the page.
constexpr int kTabsHeight = 380;

// A card of the page under its icon and title, or without a header.
CommonCard* sectionCard(std::optional<CardInfo> info, QWidget* body) {
  CommonCard::Options options;
  options.radius = 16;
  options.info = std::move(info);
  return new CommonCard(body, options);
}

}  // namespace

InvitePage::InvitePage(SupportServices context, SheetType type, SupportTiming timing,
                       SaveFileChooser chooser, QWidget* parent)
    : QWidget(parent), context_(context) {
  // dialogs() only stores callbacks and touches no widget, so it can run before the page's content
  // exists. The state is a child of the page and goes with it.
  state_ = new InvitePageState(context.panel, dialogs(std::move(chooser)), timing, this);
  body_ = new StatusBody(makeContent(),
                         new EmptyStateView(&AppMessages::noMessage,
                                            new EmptyIllustration(EmptyIllustration::Kind::data)));
  refresh_ = new RefreshAction(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      new AdaptiveSheetScaffold(type, body_, &AppMessages::inviteCodeManagement, {refresh_}, this));
  // showState writes to widgets made by makeContent and to refresh_, so the connections that lead
  // to it come after both are set.
  connect(refresh_, &RefreshAction::triggered, this, &InvitePage::refresh);
  connect(body_, &StatusBody::retry, this, [this] { state_->loadInviteData(); });
  connect(state_, &InvitePageState::changed, this, &InvitePage::showState);
  followLook(*this, [this](const Look&) { showState(); });
  // Ordinary messages report results and stay four seconds; the floating ones answer a press that
  // came too soon and stay one.
  connect(state_, &InvitePageState::message, this, [this](const QString& text) {
    context_.overlay.showPageMessage(this, pageMessage(text, std::chrono::seconds(4)));
  });
  connect(state_, &InvitePageState::floatingMessage, this, [this](const QString& text) {
    context_.overlay.showPageMessage(this, floatingMessage(text, std::chrono::seconds(1)));
  });
  // The task runs at once up to its first wait and emits changed on the way, so the connections
  // above must already exist for the loading view to appear. Dropping the returned task does not
  // stop the work.
  state_->loadInviteData();
}

// Gives the state its way to ask the user something without knowing about widgets. The callbacks
// capture the page and look up state_ when they run, not when they are made.
InviteDialogs InvitePage::dialogs(SaveFileChooser chooser) {
  InviteDialogs d;
  d.withdraw = [this](QList<QString> methods) -> QCoro::Task<> {
    // The balance is formatted once, as the dialog opens. This task ends only with the dialog's
    // own, and that keeps the state's withdrawBusy_ set, and the button disabled, while the dialog
    // is up.
    QCoro::Task<std::optional<QVariant>> shown = context_.overlay.openDialog(
        CommissionDialog::withdraw(*state_, money(state_->commissionBalance()), methods), this,
        DialogOptions::keepingTop());
    co_await std::move(shown);
  };
  d.transfer = [this]() -> QCoro::Task<> {
    // Works like the withdraw callback: waiting for the dialog keeps transferBusy_ set until it
    // closes.
    QCoro::Task<std::optional<QVariant>> shown = context_.overlay.openDialog(
        CommissionDialog::transfer(*state_, money(state_->commissionBalance()),
                                   context_.container.read(currencySymbolProvider)),
        this, DialogOptions::keepingTop());
    co_await std::move(shown);
  };
  d.chooseSavePath =
      chooser ? std::move(chooser)
              : [this](QString name, QString folder) -> QCoro::Task<std::optional<QString>> {
    // Folder "/home/u" and name "invite_code_A1.png" start the dialog at
    // "/home/u/invite_code_A1.png"; without a folder the name alone is suggested.
    const QString start = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    // The call returns only when the user has finished. Cancelling gives an empty path, which is
    // passed on as no value so that the state does not try to write a file.
    const QString path = QFileDialog::getSaveFileName(this, {}, start);
    co_return path.isEmpty() ? std::nullopt : std::optional(path);
  };
  return d;
}

// The currency symbol is read on each call, so a changed symbol shows the next time showState or a
// row's card formats an amount.
QString InvitePage::money(qint64 cents) const {
  return moneyText(context_.container.read(currencySymbolProvider), cents);
}

QWidget* InvitePage::makeContent() {
  auto* scroll = new QScrollArea;
  // The content takes the viewport's width, which is why the sideways scroll bar can stay off;
  // only the height scrolls.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(16, 8, 16, 16);
  layout->setSpacing(12);
  layout->addWidget(makeAccountCard());
  layout->addWidget(makeStatisticsCard());
  layout->addWidget(makeTabsCard());
  // The stretch takes up spare height, so the cards stay together at the top of a tall sheet.
  layout->addStretch();
  scroll->setWidget(content);
  scroll->setObjectName(QStringLiteral("inviteContent"));
  // The task from reloadContent covers both reloads, so whoever waits for it sees the end of the
  // whole refresh.
  new PullToRefresh(*scroll, [this] { return reloadContent(); });
  return scroll;
}

QWidget* InvitePage::makeAccountCard() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 0, 16, 16);
  column->setSpacing(12);
  auto* boxes = new QHBoxLayout;
  boxes->setSpacing(10);
  // The tiles start without a value; showState fills them in once the user's data is there.
  balance_ = new ValueTile(&AppMessages::balance, 0, body);
  commission_ = new ValueTile(&AppMessages::commissionBalance, 0, body);
  // Equal stretch factors split the row in half whatever the length of the amounts; the two
  // buttons below are split the same way.
  boxes->addWidget(balance_, 1);
  boxes->addWidget(commission_, 1);
  column->addLayout(boxes);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  transfer_ = textButton(&AppMessages::transfer, body);
  transfer_->setObjectName(QStringLiteral("transfer"));
  bindIcon(*transfer_, support_icons::transfer, &ColorScheme::primary, 18);
  bindStyleSheet(*transfer_, QStringLiteral("QPushButton { background: transparent; color: "
                                            "{primary}; border: 1px solid {outline}; }"
                                            "QPushButton:disabled { color: {onSurface/97}; "
                                            "border-color: {onSurface/31}; }"));
  withdraw_ = textButton(&AppMessages::withdraw, body);
  withdraw_->setObjectName(QStringLiteral("withdraw"));
  bindIcon(*withdraw_, support_icons::withdraw, &ColorScheme::onPrimary, 18);
  buttons->addWidget(transfer_, 1);
  buttons->addWidget(withdraw_, 1);
  column->addLayout(buttons);
  // The whole card is kept in a field because showState hides it while no user data has been
  // loaded.
  accountCard_ = sectionCard(CardInfo{&AppMessages::accountInfo, support_icons::account}, body);
  // The state itself refuses presses that come too fast or while a dialog is open, so the click
  // handlers need no check of their own.
  connect(transfer_, &QPushButton::clicked, this, [this] { state_->onTransferPressed(); });
  connect(withdraw_, &QPushButton::clicked, this, [this] { state_->onWithdrawPressed(); });
  return accountCard_;
}

QWidget* InvitePage::makeStatisticsCard() {
  auto* body = new QWidget;
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(16, 0, 16, 16);
  grid->setSpacing(10);
  // The order here fixes the meaning of stats_[0] to stats_[3]. showState writes to the tiles by
  // index, so a change of order has to be made in both places.
  const std::pair<UiText, char32_t> tiles[] = {
      {&AppMessages::inviteCount, support_icons::inviteCount},
      {&AppMessages::commissionRate, support_icons::commissionRate},
      {&AppMessages::totalCommission, support_icons::totalCommission},
      {&AppMessages::pendingCommission, support_icons::pendingCommission}};
  for (int index = 0; index < 4; ++index) {
    stats_[index] = new ValueTile(tiles[index].first, tiles[index].second, body);
    // Fills two columns row by row: index 2 goes to row 1, column 0, and index 3 to row 1, column
    // 1.
    grid->addWidget(stats_[index], index / 2, index % 2);
  }
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  return sectionCard(CardInfo{&AppMessages::inviteStatistics, support_icons::statistics}, body);
}

// Builds the codes tab and the records tab. Both lists take their rows from the state through a
// count callback and a card callback, and showState tells them to reload after a change.
QWidget* InvitePage::makeTabsCard() {
  tabs_ = new CenteredTabWidget;
  tabs_->setObjectName(QStringLiteral("inviteTabs"));
  tabs_->setDocumentMode(true);
  tabs_->tabBar()->setExpanding(true);
  tabs_->tabBar()->setDrawBase(false);
  bindStyleSheet(
      *tabs_, QStringLiteral("QTabWidget::pane { border: none; border-top: 1px solid "
                             "{outlineVariant}; }"
                             "QTabBar::tab { background: transparent; color: {onSurfaceVariant}; "
                             "border: none; border-bottom: 2px solid transparent; "
                             "padding: 10px 12px; }"
                             "QTabBar::tab:selected { color: {primary}; border-bottom-color: "
                             "{primary}; }"));
  auto* codesTab = new QWidget(tabs_);
  // The tab sits inside the page's scroll area; with a fixed height the code list scrolls within
  // itself instead of stretching the page.
  codesTab->setFixedHeight(kTabsHeight);
  auto* codes = new QVBoxLayout(codesTab);
  codes->setContentsMargins(0, 8, 0, 0);
  codes->setSpacing(4);
  // The title and the create button share a row where both fit (the button at its end);
  // otherwise the button goes under the title rather than past the sheet's edge.
  auto* header = new WrapLayout(12, 8);
  header->setSpreadsRows(true);
  header->setContentsMargins(16, 0, 12, 0);
  codesHeader_ = new QLabel(codesTab);
  codesHeader_->setObjectName(QStringLiteral("codesHeader"));
  bindFont(*codesHeader_, TextRole::titleSmall, QFont::DemiBold);
  createCode_ = textButton(&AppMessages::createInviteCode, codesTab);
  createCode_->setObjectName(QStringLiteral("createInviteCode"));
  bindIcon(*createCode_, MaterialIcon::add, &ColorScheme::onPrimary, 18);
  header->addWidget(codesHeader_);
  header->addWidget(createCode_);
  codes->addLayout(header);
  // Until the invite data has been loaded the count is 0, so the card callback, which reads the
  // data unchecked, is not reached. Its row must be below the count last reported.
  codeRows_ = new InfoCardRows(
      [this] { return state_->inviteData() ? int(state_->inviteData()->codes.size()) : 0; },
      [this](int row) {
        const InviteCode& code = state_->inviteData()->codes.at(row);
        InfoCard card;
        card.title = code.code;
        card.action = appMessages().qrcode();
        card.footnote = formatTicketTime(code.createdAt);
        return card;
      },
      this);
  auto* codeDelegate = new InfoCardDelegate(this);
  QListView* codeList = makeInfoCardList(codeRows_, codeDelegate, codesTab);
  codeList->setObjectName(QStringLiteral("inviteCodeList"));
  new PullToRefresh(*codeList, [this] { return state_->loadInviteData(); });
  codes->addWidget(codeList, 1);
  // The label is left empty because the followLook callback below sets the text and icon of both
  // tabs, by index: 0 for the codes, 1 for the records.
  tabs_->addTab(codesTab, QString());

  recordRows_ = new InfoCardRows(
      [this] {
        return state_->recordsResponse() ? int(state_->recordsResponse()->data.size()) : 0;
      },
      [this](int row) {
        const CommissionRecord& record = state_->recordsResponse()->data.at(row);
        const AppMessages& texts = appMessages();
        InfoCard card;
        card.title = formatTicketTime(record.createdAt);
        // Amounts are in cents and pass through money(), so one line shows the order's amount and
        // the commission earned from it in the same currency format.
        card.body = texts.orderAmount() + QStringLiteral(" ") + money(record.orderAmount) +
                    QStringLiteral("   ") + texts.commissionAmount() + QStringLiteral(" ") +
                    money(record.getAmount);
        return card;
      },
      this);
  QListView* recordList = makeInfoCardList(recordRows_, new InfoCardDelegate(this), tabs_);
  recordList->setObjectName(QStringLiteral("commissionRecordList"));
  new PullToRefresh(*recordList, [this] { return state_->loadCommissionRecords(); });
  // The records have a status view of their own, so loading them or failing to load them changes
  // this tab only and leaves the rest of the page usable.
  records_ = new StatusBody(
      recordList, new EmptyStateView(&AppMessages::noCommissionRecords,
                                     new EmptyIllustration(EmptyIllustration::Kind::data)));
  records_->setFixedHeight(kTabsHeight);
  tabs_->addTab(records_, QString());
  followLook(*tabs_, [this](const Look& look) {
    tabs_->setTabText(0, appMessages().inviteCodeList());
    tabs_->setTabText(1, appMessages().commissionRecords());
    const QColor icon = look.color(&ColorScheme::onSurfaceVariant);
    tabs_->setTabIcon(0, MaterialIcon::icon(support_icons::inviteCodes, icon, 18));
    tabs_->setTabIcon(1, MaterialIcon::icon(support_icons::commissionRecords, icon, 18));
  });

  connect(createCode_, &QPushButton::clicked, this, [this] { state_->requestNewInviteCode(); });
  connect(records_, &StatusBody::retry, this, [this] { state_->loadCommissionRecords(); });
  // Records are fetched when their tab is first opened, not with the page. Once a response is
  // there, coming back does not fetch again. After a failed first load there is still no response,
  // so returning to the tab tries once more.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 1 && !state_->recordsResponse() && !state_->loadingRecords())
      state_->loadCommissionRecords();
  });
  // The row counts into the same list the rows are drawn from, so it must be used before that list
  // is replaced; both handlers take the code out at once.
  connect(codeDelegate, &InfoCardDelegate::clicked, this,
          [this](int row) { state_->copyInviteText(state_->inviteData()->codes.at(row).code); });
  connect(codeDelegate, &InfoCardDelegate::actionClicked, this, [this](int row) {
    context_.overlay.openDialog(
        new InviteQrDialog(*state_, state_->inviteData()->codes.at(row).code), this);
  });
  auto* card = sectionCard(std::nullopt, tabs_);
  card->setObjectName(QStringLiteral("inviteTabsCard"));
  return card;
}

// Starts both loads without waiting for either. Records that were never loaded are left alone, so
// a refresh does not fetch what the user has not opened.
void InvitePage::refresh() {
  state_->loadInviteData();
  if (state_->recordsResponse()) state_->loadCommissionRecords();
}

QCoro::Task<> InvitePage::reloadContent() {
  // The page can be closed while the first load is waiting. The guard is checked before state_ is
  // touched again, since the state is destroyed with the page.
  const QPointer<InvitePage> self(this);
  co_await state_->loadInviteData();
  if (self && self->state_->recordsResponse()) co_await self->state_->loadCommissionRecords();
}

// Redraws the page from the state as it is now, whatever has changed. It keeps nothing between
// calls, so it can be run at any time after the widgets are built.
void InvitePage::showState() {
  const AppMessages& m = appMessages();
  refresh_->setEnabled(!state_->loadingInvites() && !state_->loadingRecords());
  // Order matters here: loading hides an earlier result, and an error hides data that an earlier
  // load left in place. Empty is shown only when there is neither error nor data.
  if (state_->loadingInvites()) {
    body_->showLoading();
  } else if (state_->inviteError()) {
    body_->showError(*state_->inviteError());
  } else if (!state_->inviteData()) {
    body_->showEmpty();
  } else {
    body_->showContent();
  }
  const auto& user = state_->userInfo();
  accountCard_->setVisible(user.has_value());
  if (user) {
    balance_->setValue(money(user->balance));
    commission_->setValue(money(user->commissionBalance));
  }
  // Each button follows its own busy flag, so an open withdraw dialog does not disable the
  // transfer button.
  transfer_->setEnabled(state_->canMoveCommission() && !state_->transferBusy());
  withdraw_->setEnabled(state_->canMoveCommission() && !state_->withdrawBusy());
  if (const auto& data = state_->inviteData()) {
    // The data's order differs from the tiles' order: tiles 0, 1, 2 and 3 take entries 0, 3, 1 and
    // 2. Entry 3 is a percentage, so 10 shows as "10%", while entries 1 and 2 are cents.
    stats_[0]->setValue(QString::number(data->statAt(0)));
    stats_[1]->setValue(QString::number(data->statAt(3)) + QLatin1Char('%'));
    stats_[2]->setValue(money(data->statAt(1)));
    stats_[3]->setValue(money(data->statAt(2)));
    codesHeader_->setText(m.inviteCodeList() + QStringLiteral(" (%1)").arg(data->codes.size()));
    createCode_->setVisible(data->codes.size() < kMaxCodes);
    createCode_->setEnabled(!state_->loadingInvites());
  }
  // Records not yet fetched and a response without entries look the same to the user: the empty
  // view.
  if (state_->loadingRecords())
    records_->showLoading();
  else if (state_->recordsError())
    records_->showError(*state_->recordsError());
  else if (!state_->recordsResponse() || state_->recordsResponse()->data.isEmpty())
    records_->showEmpty();
  else
    records_->showContent();
  // The rows read the state only when asked, so the lists have to be told that their counts and
  // texts may have changed.
  codeRows_->reload();
  recordRows_->reload();
}
