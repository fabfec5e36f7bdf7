/*
 * Collects the header's parts in a hash and then reads the four known keys from it, so their order
 * does not matter and unknown keys are ignored.
 */
#include "core/subscription_userinfo.h"

#include <QHash>
#include <QStringList>
#include <stdexcept>

SubscriptionInfo parseSubscriptionUserinfo(const std::optional<QString>& header) {
  if (!header) return {};
  QHash<QString, std::optional<qint64>> values;
  for (const QString& rawPart : header->split(u';')) {
    const QString part = rawPart.trimmed();
    if (part.isEmpty()) continue;
    const QStringList pieces = part.split(u'=');
    if (pieces.size() < 2)
      throw std::invalid_argument(("Invalid subscription-userinfo part: " + part).toStdString());
    bool isInteger = false;
    const qint64 value = pieces[1].toLongLong(&isInteger);
    // A repeated key keeps its last value, and text after a second "=" is dropped: "total=5=6"
    // gives 5.
    values.insert(pieces[0], isInteger ? std::optional<qint64>(value) : std::nullopt);
  }
  const auto read = [&](const char* key) { return values.value(QLatin1String(key)).value_or(0); };
  return SubscriptionInfo{read("upload"), read("download"), read("total"), read("expire")};
}
