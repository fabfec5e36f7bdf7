#include "pages/account/account_menu_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/account/account_menu_tile.h"
#include "panel/account_badges.h"

namespace {

constexpr char32_t kHelpIcon = 0xE887;

AccountMenuTile::Settings settingsFor(AccountMenuEntry entry, const AccountMenuCard::Inputs& inputs,
                                      const AccountBadges& badges) {
  const auto& texts = appMessages();
  switch (entry) {
    case AccountMenuEntry::orders:
      return {0xE8B0, texts.orders(), badges.unpaidOrderCount(), false, {}};
    case AccountMenuEntry::trafficDetail:
      return {0xE1AF, texts.trafficDetail(), {}, false, {}};
    case AccountMenuEntry::tickets:
      return {0xE638, texts.myTickets(), badges.openTicketCount(), badges.hasRepliedTicket(), {}};
    case AccountMenuEntry::customerService:
      return {0xE311, texts.onlineCustomerService(), {}, false, {}};
    case AccountMenuEntry::website:
      return {0xE80B, texts.officialWebsite(), {}, false, {}};
    case AccountMenuEntry::group:
      return {0xE7EF, texts.joinGroup(), {}, false, {}};
    case AccountMenuEntry::invite: {
      std::optional<QString> balance;
      if (inputs.userInfo) {
        balance =
            texts.commissionBalance() +
            formatCommissionBalance(inputs.userInfo->commissionBalance, inputs.currencySymbol);
      }
      return {0xE7FE, texts.inviteCodeManagement(), {}, false, balance};
    }
    case AccountMenuEntry::knowledge:
      return {0xE865, texts.knowledgeCenter(), {}, false, {}};
    case AccountMenuEntry::giftCard:
      return {0xE8F6, texts.redeemGiftCard(), {}, false, {}};
    case AccountMenuEntry::changePassword:
      return {0xE897, texts.changePassword(), {}, false, {}};
    case AccountMenuEntry::tools:
      return {0xE869, texts.tools() + texts.settings(), {}, false, {}};
  }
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
  setObjectName(QStringLiteral("accountMenuCard"));
  const ColorScheme scheme = themeSchemeOf(*this);
  setStyleSheet(QStringLiteral("#accountMenuCard { background: %1; border-radius: 16px; }")
                    .arg(QColor::fromRgba(scheme.surfaceContainer).name()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(0);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(16, 8, 16, 8);
  auto* icon = new QLabel(this);
  icon->setPixmap(MaterialIcon::icon(kHelpIcon, QColor::fromRgba(scheme.primary), 20).pixmap(20));
  header->addWidget(icon);
  auto* title = textLabel(&AppMessages::helpAndSupport, this);
  title->setStyleSheet(QStringLiteral("font-weight: bold;"));
  header->addWidget(title, 1);
  column->addLayout(header);
  buildEntries();
  connect(&badges_, &AccountBadges::changed, this, &AccountMenuCard::buildEntries);
}

void AccountMenuCard::buildEntries() {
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
    if (inputs_.unavailable.contains(entry)) continue;
    column->addWidget(divider(entries_, scheme));
    auto* tile = new AccountMenuTile(settingsFor(entry, inputs_, badges_), entries_);
    connect(tile, &AccountMenuTile::tapped, this, [this, entry] { emit entryTapped(entry); });
    column->addWidget(tile);
  }
  layout()->addWidget(entries_);
}
