#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "controls/app_page.h"
#include "panel/remote_config.h"

// The entries of the account menu, in the order the card lists them.
enum class AccountMenuEntry {
  orders,
  trafficDetail,
  tickets,
  customerService,
  website,
  group,
  invite,
  knowledge,
  giftCard,
  changePassword,
  tools,
};

// The entries the configuration offers; before any configuration has loaded the account's own
// pages are offered and the service's links are not.
QList<AccountMenuEntry> offeredAccountMenuEntries(const std::optional<RemoteConfig>& config,
                                                  bool mobileLayout);

// The page of another area an entry opens, with the widest its side page may be; none for the
// entries this area serves itself (links, knowledge, change password).
struct EntryPage {
  AppPage page;
  int maxWidth;
};
std::optional<EntryPage> entryPageOf(AccountMenuEntry entry);

// The badge text for a count: none below 1, "99+" from 100.
std::optional<QString> menuBadgeText(int count);

// The balance in the currency: symbol, ":", cents / 100 with two decimals.
QString formatCommissionBalance(qint64 cents, const QString& currencySymbol);
