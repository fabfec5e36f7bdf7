/*
 * Decides which account menu entries are offered, which page each one opens and how its badge and
 * balance read. The functions keep no state: the card calls offeredAccountMenuEntries for its
 * rows, the tile calls menuBadgeText, and the account page uses entryPageOf both to find
 * unavailable entries and to open a tapped one.
 */
#include "pages/account/account_menu_entries.h"

namespace {

// The text "99+" in menuBadgeText repeats this number and has to change with it.
constexpr int kLargestBadgeCount = 99;
constexpr int kSidePageWidth = 450;
constexpr int kToolsWidth = 350;

}  // namespace

QList<AccountMenuEntry> offeredAccountMenuEntries(const std::optional<RemoteConfig>& config,
                                                  bool mobileLayout) {
  // The order of the appends is the order on screen. Tests with !config offer an entry before a
  // configuration has loaded, tests with config && hold it back. Without one the list is orders,
  // trafficDetail, tickets, invite, knowledge and changePassword, plus tools on mobile.
  QList<AccountMenuEntry> entries{AccountMenuEntry::orders};
  if (!config || config->trafficDetails != 0) entries.append(AccountMenuEntry::trafficDetail);
  if (!config || config->onlineTicket != 0) entries.append(AccountMenuEntry::tickets);
  if (config && !config->crisp.isEmpty()) entries.append(AccountMenuEntry::customerService);
  if (config && !config->hostSource.isEmpty()) entries.append(AccountMenuEntry::website);
  if (config && !config->customer.isEmpty()) entries.append(AccountMenuEntry::group);
  entries.append(AccountMenuEntry::invite);
  if (!config || config->knowledgeCenter != 0) entries.append(AccountMenuEntry::knowledge);
  if (config && config->exchange != 0) entries.append(AccountMenuEntry::giftCard);
  entries.append(AccountMenuEntry::changePassword);
  if (mobileLayout) entries.append(AccountMenuEntry::tools);
  return entries;
}

std::optional<EntryPage> entryPageOf(AccountMenuEntry entry) {
  switch (entry) {
    case AccountMenuEntry::orders:
      return EntryPage{AppPage::orders, kSidePageWidth};
    case AccountMenuEntry::trafficDetail:
      return EntryPage{AppPage::trafficDetail, kSidePageWidth};
    case AccountMenuEntry::tickets:
      return EntryPage{AppPage::tickets, kSidePageWidth};
    case AccountMenuEntry::customerService:
      return EntryPage{AppPage::customerService, kSidePageWidth};
    case AccountMenuEntry::invite:
      return EntryPage{AppPage::invites, kSidePageWidth};
    case AccountMenuEntry::giftCard:
      return EntryPage{AppPage::giftCard, kSidePageWidth};
    case AccountMenuEntry::tools:
      return EntryPage{AppPage::tools, kToolsWidth};
    // These four have no app page; AccountPage::openEntry handles them in its own switch after
    // this returns nothing.
    case AccountMenuEntry::website:
    case AccountMenuEntry::group:
    case AccountMenuEntry::knowledge:
    case AccountMenuEntry::changePassword:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<QString> menuBadgeText(int count) {
  if (count < 1) return std::nullopt;
  // 99 still reads "99" and 100 becomes "99+"; 0 and negative counts have already returned no
  // text.
  if (count > kLargestBadgeCount) return QStringLiteral("99+");
  return QString::number(count);
}

QString formatCommissionBalance(qint64 cents, const QString& currencySymbol) {
  // Dividing by 100.0 keeps the cents that integer division would drop: 1234 with "$" gives
  // "$:12.34".
  return currencySymbol + QLatin1Char(':') + QString::number(cents / 100.0, 'f', 2);
}
