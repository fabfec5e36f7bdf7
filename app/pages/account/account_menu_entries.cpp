#include "pages/account/account_menu_entries.h"

namespace {

constexpr int kLargestBadgeCount = 99;

}  // namespace

QList<AccountMenuEntry> offeredAccountMenuEntries(const std::optional<RemoteConfig>& config,
                                                  bool mobileLayout) {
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

std::optional<QString> menuBadgeText(int count) {
  if (count < 1) return std::nullopt;
  if (count > kLargestBadgeCount) return QStringLiteral("99+");
  return QString::number(count);
}

QString formatCommissionBalance(qint64 cents, const QString& currencySymbol) {
  return currencySymbol + QLatin1Char(':') + QString::number(cents / 100.0, 'f', 2);
}
