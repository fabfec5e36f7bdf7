/*
 * Builds the texts that tell the Chatwoot client who the user is, and the address the client is
 * opened at. The commands are JSON objects behind a fixed prefix, made from whichever of the
 * account and subscription data is present. Nothing here keeps state: the time is passed in and
 * the results depend on the fields, the arguments and the app's current language.
 */
#include "pages/support/chatwoot_messages.h"

#include <QUrl>

#include "l10n/message_catalogue.h"
#include "model/traffic_show.h"

namespace {

// Works on whole cents, so no floating-point rounding can occur. The sign is taken off first
// because / and % would both carry it: -1205 with "$" splits into 12 and 5, and the two-digit
// padding makes that "-$12.05".
QString amountText(qint64 cents, const QString& symbol) {
  const qint64 magnitude = cents < 0 ? -cents : cents;
  return QStringLiteral("%1%2%3.%4")
      .arg(cents < 0 ? QStringLiteral("-") : QString(), symbol)
      .arg(magnitude / 100)
      .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString command(const Json& object) {
  return QStringLiteral("chatwoot-widget:") + QString::fromStdString(object.dump());
}

// Encoding keeps a value from breaking the query apart: "a&b" becomes "a%26b". The encoded bytes
// are plain ASCII, so reading them as Latin-1 loses nothing.
QString queryValue(const QString& text) {
  return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

}  // namespace

// The order is user, locale, attributes. Without an email the user command is left out, and the
// locale command is sent in every case. The user's name is the part of the email before the first
// @.
QStringList ChatwootMessages::commands(const QDateTime& now) const {
  QStringList lines;
  if (userInfo && !userInfo->email.isEmpty()) {
    const QString& email = userInfo->email;
    lines.append(
        command({{"event", "set-user"},
                 {"identifier", email},
                 {"user", {{"name", email.section(QLatin1Char('@'), 0, 0)}, {"email", email}}}}));
  }
  lines.append(command({{"event", "set-locale"}, {"locale", locale}}));
  const Json attributes = customAttributes(now);
  if (!attributes.empty()) {
    lines.append(command({{"event", "set-custom-attributes"}, {"customAttributes", attributes}}));
  }
  return lines;
}

// Balances are added only when above zero, so a missing balance attribute can mean zero as well as
// no account. With neither account nor subscription the object stays empty and commands() skips
// it.
Json ChatwootMessages::customAttributes(const QDateTime& now) const {
  Json attributes = Json::object();
  if (userInfo) {
    attributes["platform"] = "macOS";
    if (userInfo->balance > 0)
      attributes["balance"] = amountText(userInfo->balance, currencySymbol);
    if (userInfo->commissionBalance > 0) {
      attributes["commission_balance"] = amountText(userInfo->commissionBalance, currencySymbol);
    }
  }
  if (subscribeInfo) {
    attributes["plan_name"] = subscribeInfo->plan.name;
    attributes["expired_at"] = expiryText(subscribeInfo->expiredAt, now);
    attributes["transfer_enable"] = formatGigabytes(subscribeInfo->transferEnable);
    attributes["used_traffic"] = formatGigabytes(subscribeInfo->u + subscribeInfo->d);
  }
  return attributes;
}

QString ChatwootMessages::chatUrl(const QString& baseUrl, const QString& websiteToken,
                                  const QString& locale,
                                  const std::optional<QString>& conversationToken) {
  QString url = baseUrl + QStringLiteral("/widget?website_token=") + queryValue(websiteToken) +
                QStringLiteral("&locale=") + queryValue(locale);
  // An empty saved token counts as none, so the address then names no conversation.
  if (conversationToken && !conversationToken->isEmpty()) {
    url += QStringLiteral("&cw_conversation=") + queryValue(*conversationToken);
  }
  return url;
}

// No timestamp means the plan does not expire. The comparison is strict, so at the exact second of
// expiry the date is still shown, in local time.
QString ChatwootMessages::expiryText(const std::optional<qint64>& expiredAt, const QDateTime& now) {
  if (!expiredAt) return appMessages().noExpired();
  const QDateTime expiry = QDateTime::fromSecsSinceEpoch(*expiredAt).toLocalTime();
  if (now > expiry) return appMessages().expired() + QLatin1Char('!');
  return expiry.toString(QStringLiteral("yyyy-MM-dd"));
}

QString ChatwootMessages::chatLocaleTag() {
  static const QStringList tags{
      QStringLiteral("zh_CN"), QStringLiteral("zh_TW"), QStringLiteral("en"), QStringLiteral("ja"),
      QStringLiteral("ko"),    QStringLiteral("ru"),    QStringLiteral("vi")};
  // Exact names win, then the language part decides: "ja_JP" gives "ja", "zh_HK" gives "zh_CN" and
  // "fr_FR" falls back to "en". Chinese needs its own branch because a bare "zh" is not among the
  // tags.
  const QString name = currentLocaleName();
  if (tags.contains(name)) return name;
  const QString language = name.section(QLatin1Char('_'), 0, 0);
  if (language == QLatin1String("zh")) return QStringLiteral("zh_CN");
  return tags.contains(language) ? language : QStringLiteral("en");
}
