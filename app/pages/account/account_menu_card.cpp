/*
 * Builds the help and support card: a fixed header made once, and a block of entry rows that is
 * replaced as a whole. The constructor, a badge change and a layout switch all lead to
 * buildEntries, which asks for the offered entries, drops the unavailable ones and makes a tile
 * from settingsFor for each of the rest. A tapped tile is passed on as entryTapped with its entry.
 * The card keeps a reference to the badges, so they must outlive it.
 */
#include "pages/account/account_menu_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/account/account_icons.h"
#include "pages/account/account_menu_tile.h"
#include "panel/account_badges.h"

namespace {

// The braces fill AccountMenuTile::Settings by position: icon, title, badge count, dot, trailing
// text. Reordering that struct would change the meaning of every row here.
AccountMenuTile::Settings settingsFor(AccountMenuEntry entry, const AccountMenuCard::Inputs& inputs,
                                      const AccountBadges& badges) {
  const auto& texts = appMessages();
  switch (entry) {
    case AccountMenuEntry::orders:
      return {account_icons::orders, texts.orders(), badges.unpaidOrderCount(), false, {}};
    case AccountMenuEntry::trafficDetail:
      return {account_icons::trafficDetail, texts.trafficDetail(), {}, false, {}};
    case AccountMenuEntry::tickets:
      return {account_icons::tickets,
              texts.myTickets(),
              badges.openTicketCount(),
              badges.hasRepliedTicket(),
              {}};
    case AccountMenuEntry::customerService:
      return {account_icons::customerService, texts.onlineCustomerService(), {}, false, {}};
    case AccountMenuEntry::website:
      return {account_icons::website, texts.officialWebsite(), {}, false, {}};
    case AccountMenuEntry::group:
      return {account_icons::group, texts.joinGroup(), {}, false, {}};
    case AccountMenuEntry::invite: {
      // Without user info the balance stays empty and the tile gets no trailing label. With 1234
      // cents and the symbol "$" the message is followed by "$:12.34".
      std::optional<QString> balance;
      if (inputs.userInfo) {
        balance =
            texts.commissionBalance() +
            formatCommissionBalance(inputs.userInfo->commissionBalance, inputs.currencySymbol);
      }
      return {account_icons::invite, texts.inviteCodeManagement(), {}, false, balance};
    }
    case AccountMenuEntry::knowledge:
      return {account_icons::knowledge, texts.knowledgeCenter(), {}, false, {}};
    case AccountMenuEntry::giftCard:
      return {account_icons::giftCard, texts.redeemGiftCard(), {}, false, {}};
    case AccountMenuEntry::changePassword:
      return {account_icons::changePassword, texts.changePassword(), {}, false, {}};
    case AccountMenuEntry::tools:
      return {account_icons::tools, texts.tools() + texts.settings(), {}, false, {}};
  }
  // Every enumerator returns above, so this serves values outside the enum. Leaving out a default
  // label lets the compiler warn when a new entry has no case.
  return {};
}

QFrame* divider(QWidget* parent, const ColorScheme& scheme) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(
      QStringLiteral("background: %1;").arg(QColor::fromRgba(scheme.outlineVariant).name()));
  return line;
}

}  // namespace

AccountMenuCard::AccountMenuCard(Inputs inputs, AccountBadges& badges, QWidget* parent)
    : QFrame(parent), inputs_(std::move(inputs)), badges_(badges) {
  // The name is the selector of the style sheet below; without it the background and radius would
  // also apply to the child widgets.
  setObjectName(QStringLiteral("accountMenuCard"));
  const ColorScheme scheme = themeSchemeOf(*this);
  setStyleSheet(QStringLiteral("#accountMenuCard { background: %1; border-radius: 16px; }")
                    .arg(QColor::fromRgba(scheme.surfaceContainer).name()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(0);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(16, 8, 16, 8);
  header->setSpacing(12);
  auto* icon = new QLabel(this);
  icon->setPixmap(MaterialIcon::pixmap(account_icons::help, QColor::fromRgba(scheme.primary), 20));
  header->addWidget(icon);
  auto* title = textLabel(&AppMessages::helpAndSupport, this);
  title->setStyleSheet(QStringLiteral("font-weight: bold;"));
  header->addWidget(title, 1);
  column->addLayout(header);
  buildEntries();
  // Badge counts are copied into a tile when it is made, so a change needs new tiles.
  connect(&badges_, &AccountBadges::changed, this, &AccountMenuCard::buildEntries);
}

void AccountMenuCard::setMobileLayout(bool mobile) {
  // An unchanged layout returns early, which keeps the present tiles and their keyboard focus.
  if (inputs_.mobileLayout == mobile) return;
  inputs_.mobileLayout = mobile;
  buildEntries();
}

void AccountMenuCard::buildEntries() {
  // A rebuild can start while a tile is still emitting tapped, for instance when opening the
  // tickets changes the badges. The old rows are therefore hidden at once, so they take no room in
  // the layout, and deleted later.
  if (entries_) {
    entries_->hide();
    entries_->deleteLater();
  }
  entries_ = new QWidget(this);
  const ColorScheme scheme = themeSchemeOf(*this);
  auto* column = new QVBoxLayout(entries_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (AccountMenuEntry entry : offeredAccountMenuEntries(inputs_.config, inputs_.mobileLayout)) {
    // Skipping before the divider is added avoids a stray line for a row that is not there.
    if (inputs_.unavailable.contains(entry)) continue;
    column->addWidget(divider(entries_, scheme));
    auto* tile = new AccountMenuTile(settingsFor(entry, inputs_, badges_), entries_);
    // The entry is captured by value because the loop variable is gone when the tap comes.
    connect(tile, &AccountMenuTile::tapped, this, [this, entry] { emit entryTapped(entry); });
    column->addWidget(tile);
  }
  layout()->addWidget(entries_);
}
