#include "pages/support/invite_page.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/adaptive_sheet_scaffold.h"
#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/overlay_host.h"
#include "controls/refresh_action.h"
#include "controls/status_body.h"
#include "l10n/message_catalogue.h"
#include "pages/support/commission_dialog.h"
#include "pages/support/info_card_delegate.h"
#include "pages/support/invite_qr_dialog.h"
#include "pages/support/money_text.h"
#include "pages/support/support_services.h"
#include "pages/support/ticket_detail_page_state.h"
#include "panel/session_store.h"
#include "state/provider_container.h"

namespace {

constexpr int kMaxCodes = 10;
constexpr int kTabsHeight = 380;

QListView* cardList(InfoCardRows* rows, InfoCardDelegate* delegate, QWidget* parent) {
  auto* list = new QListView(parent);
  list->setFrameShape(QFrame::NoFrame);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setModel(rows);
  list->setItemDelegate(delegate);
  return list;
}

}  // namespace

InvitePage::InvitePage(SupportServices context, SheetType type, SupportTiming timing,
                       SaveFileChooser chooser, QWidget* parent)
    : QWidget(parent), context_(context) {
  state_ = new InvitePageState(context.panel, dialogs(std::move(chooser)), timing, this);
  body_ = new StatusBody(makeContent(),
                         new EmptyStateView(&AppMessages::noMessage,
                                            new EmptyIllustration(EmptyIllustration::Kind::data)));
  refresh_ = new RefreshAction(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(
      new AdaptiveSheetScaffold(type, body_, &AppMessages::inviteCodeManagement, {refresh_}, this));
  connect(refresh_, &RefreshAction::triggered, this, &InvitePage::refresh);
  connect(body_, &StatusBody::retry, this, [this] { state_->loadInviteData(); });
  connect(state_, &InvitePageState::changed, this, &InvitePage::showState);
  followLook(*this, [this](const Look&) { showState(); });
  const auto show = [this](const QString& text) { context_.overlay.showMessage(text, this); };
  connect(state_, &InvitePageState::message, this, show);
  connect(state_, &InvitePageState::floatingMessage, this, show);
  state_->loadInviteData();
}

InviteDialogs InvitePage::dialogs(SaveFileChooser chooser) {
  InviteDialogs d;
  d.withdraw = [this](QList<QString> methods) -> QCoro::Task<> {
    co_await context_.overlay.openDialog(
        CommissionDialog::withdraw(*state_, money(state_->commissionBalance()), methods), this);
  };
  d.transfer = [this]() -> QCoro::Task<> {
    co_await context_.overlay.openDialog(
        CommissionDialog::transfer(*state_, money(state_->commissionBalance()),
                                   context_.container.read(currencySymbolProvider)),
        this);
  };
  d.chooseSavePath =
      chooser ? std::move(chooser)
              : [this](QString name, QString folder) -> QCoro::Task<std::optional<QString>> {
    const QString start = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    const QString path = QFileDialog::getSaveFileName(this, {}, start);
    co_return path.isEmpty() ? std::nullopt : std::optional(path);
  };
  return d;
}

QString InvitePage::money(qint64 cents) const {
  return moneyText(context_.container.read(currencySymbolProvider), cents);
}

QWidget* InvitePage::makeContent() {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* layout = new QVBoxLayout(content);

  accountCard_ = new QWidget(content);
  auto* account = new QVBoxLayout(accountCard_);
  account->addWidget(textLabel(
      [] { return QStringLiteral("<b>%1</b>").arg(appMessages().accountInfo()); }, accountCard_));
  balances_ = new QLabel(accountCard_);
  account->addWidget(balances_);
  auto* buttons = new QHBoxLayout;
  transfer_ = textButton(&AppMessages::transfer, accountCard_);
  withdraw_ = textButton(&AppMessages::withdraw, accountCard_);
  buttons->addWidget(transfer_, 1);
  buttons->addWidget(withdraw_, 1);
  account->addLayout(buttons);
  layout->addWidget(accountCard_);

  stats_ = new QLabel(content);
  stats_->setWordWrap(true);
  layout->addWidget(stats_);

  tabs_ = new QTabWidget(content);
  tabs_->setFixedHeight(kTabsHeight);
  auto* codesTab = new QWidget(tabs_);
  auto* codes = new QVBoxLayout(codesTab);
  auto* header = new QHBoxLayout;
  codesHeader_ = new QLabel(codesTab);
  createCode_ = textButton(&AppMessages::createInviteCode, codesTab);
  header->addWidget(codesHeader_, 1);
  header->addWidget(createCode_);
  codes->addLayout(header);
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
  codes->addWidget(cardList(codeRows_, codeDelegate, codesTab), 1);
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
        card.body = texts.orderAmount() + QStringLiteral(" ") + money(record.orderAmount) +
                    QStringLiteral("   ") + texts.commissionAmount() + QStringLiteral(" ") +
                    money(record.getAmount);
        card.bodyLines = 1;
        return card;
      },
      this);
  records_ =
      new StatusBody(cardList(recordRows_, new InfoCardDelegate(this), tabs_),
                     new EmptyStateView(&AppMessages::noCommissionRecords,
                                        new EmptyIllustration(EmptyIllustration::Kind::data)));
  tabs_->addTab(records_, QString());
  followLook(*tabs_, [this](const Look&) {
    tabs_->setTabText(0, appMessages().inviteCodeList());
    tabs_->setTabText(1, appMessages().commissionRecords());
  });
  layout->addWidget(tabs_);
  layout->addStretch();
  scroll->setWidget(content);

  connect(transfer_, &QPushButton::clicked, this, [this] { state_->onTransferPressed(); });
  connect(withdraw_, &QPushButton::clicked, this, [this] { state_->onWithdrawPressed(); });
  connect(createCode_, &QPushButton::clicked, this, [this] { state_->requestNewInviteCode(); });
  connect(records_, &StatusBody::retry, this, [this] { state_->loadCommissionRecords(); });
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 1 && !state_->recordsResponse() && !state_->loadingRecords())
      state_->loadCommissionRecords();
  });
  connect(codeDelegate, &InfoCardDelegate::clicked, this,
          [this](int row) { state_->copyInviteText(state_->inviteData()->codes.at(row).code); });
  connect(codeDelegate, &InfoCardDelegate::actionClicked, this, [this](int row) {
    context_.overlay.openDialog(
        new InviteQrDialog(*state_, state_->inviteData()->codes.at(row).code), this);
  });
  return scroll;
}

void InvitePage::refresh() {
  state_->loadInviteData();
  if (state_->recordsResponse()) state_->loadCommissionRecords();
}

void InvitePage::showState() {
  const AppMessages& m = appMessages();
  refresh_->setEnabled(!state_->loadingInvites() && !state_->loadingRecords());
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
  if (user)
    balances_->setText(m.balance() + QStringLiteral(": ") + money(user->balance) +
                       QStringLiteral("    ") + m.commissionBalance() + QStringLiteral(": ") +
                       money(user->commissionBalance));
  transfer_->setEnabled(state_->canMoveCommission() && !state_->transferBusy());
  withdraw_->setEnabled(state_->canMoveCommission() && !state_->withdrawBusy());
  if (const auto& data = state_->inviteData()) {
    stats_->setText(QStringLiteral("<b>%1</b><br>%2: %3    %4: %5%<br>%6: %7    %8: %9")
                        .arg(m.inviteStatistics(), m.inviteCount())
                        .arg(data->statAt(0))
                        .arg(m.commissionRate())
                        .arg(data->statAt(3))
                        .arg(m.totalCommission(), money(data->statAt(1)), m.pendingCommission(),
                             money(data->statAt(2))));
    codesHeader_->setText(m.inviteCodeList() + QStringLiteral(" (%1)").arg(data->codes.size()));
    createCode_->setVisible(data->codes.size() < kMaxCodes);
    createCode_->setEnabled(!state_->loadingInvites());
  }
  if (state_->loadingRecords())
    records_->showLoading();
  else if (state_->recordsError())
    records_->showError(*state_->recordsError());
  else if (!state_->recordsResponse() || state_->recordsResponse()->data.isEmpty())
    records_->showEmpty();
  else
    records_->showContent();
  codeRows_->reload();
  recordRows_->reload();
}
