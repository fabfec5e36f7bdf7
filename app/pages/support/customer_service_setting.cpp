/*
 * Sorts the chat setting into a typed target by its prefix; a non-empty text without a known
 * prefix is taken whole as a Crisp website id.
 */
#include "pages/support/customer_service_setting.h"

#include <QStringList>

#include "l10n/message_catalogue.h"

namespace {

const QLatin1String kChatwootPrefix("chatwoot://");
const QLatin1String kSalesmartlyPrefix("salesmartly://");

CustomerServiceSetting chatwoot(const QString& setting) {
  QStringList parts = setting.mid(kChatwootPrefix.size()).split(QLatin1Char('/'));
  if (parts.size() < 2) return {std::nullopt, appMessages().chatwootConfigFormatError()};
  QString baseUrl = parts.takeFirst();
  if (!baseUrl.startsWith(QLatin1String("http"))) baseUrl.prepend(QLatin1String("https://"));
  return {ChatwootTarget{baseUrl, parts.join(QLatin1Char('/'))}, {}};
}

CustomerServiceSetting salesmartly(const QString& setting) {
  // Cut one character short of the prefix, then drop one leading slash: "salesmartly:///x"
  // keeps "/x".
  QString chatUrl = setting.mid(kSalesmartlyPrefix.size() - 1);
  if (chatUrl.startsWith(QLatin1Char('/'))) chatUrl.remove(0, 1);
  if (chatUrl.isEmpty()) return {std::nullopt, appMessages().salesmartlyConfigFormatError()};
  return {SalesmartlyTarget{chatUrl}, {}};
}

}  // namespace

CustomerServiceSetting CustomerServiceSetting::of(const std::optional<QString>& setting) {
  // A missing setting and an empty one give the same message.
  if (!setting || setting->isEmpty()) return {std::nullopt, appMessages().noFoundSubscription()};
  const QString lowered = setting->toLower();
  if (lowered.startsWith(kChatwootPrefix)) return chatwoot(*setting);
  if (lowered.startsWith(kSalesmartlyPrefix)) return salesmartly(*setting);
  return {CrispTarget{*setting}, {}};
}
