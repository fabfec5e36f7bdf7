/*
 * Turns period keys and order status codes into labels of the current language. The order of
 * periodKeys() is what the rest leans on: both period label functions use a key's index there to
 * pick from their own table, so a key added or moved needs the same change in both tables.
 */
#include "pages/store/commerce_labels.h"

#include "l10n/message_catalogue.h"

const QList<QString>& periodKeys() {
  static const QList<QString> keys = {
      QStringLiteral("month_price"),     QStringLiteral("quarter_price"),
      QStringLiteral("half_year_price"), QStringLiteral("year_price"),
      QStringLiteral("two_year_price"),  QStringLiteral("three_year_price"),
      QStringLiteral("onetime_price"),   QStringLiteral("reset_price")};
  return keys;
}

bool isPeriodicKey(const QString& key) {
  // The periodic keys must stay the first six: "three_year_price" at index 5 passes,
  // "onetime_price" at 6 does not, and an unknown key gives -1, which the first test refuses.
  return periodKeys().indexOf(key) >= 0 && periodKeys().indexOf(key) < 6;
}

QString orderPeriodLabel(const QString& key) {
  const AppMessages& m = appMessages();
  const QString labels[] = {m.monthPrice(),   m.quarterPrice(), m.halfYearPrice(),
                            m.yearPrice(),    m.twoYearPrice(), m.threeYearPrice(),
                            m.oneTimePrice(), m.resetPrice()};
  const qsizetype index = periodKeys().indexOf(key);
  // An unknown key has index -1 and must be caught before it reaches the array.
  return index < 0 ? m.unknownPeriod() : labels[index];
}

QString planPeriodLabel(const QString& key) {
  const AppMessages& m = appMessages();
  const QString labels[] = {m.month(),   m.quarter(),   m.halfYear(), m.year(),
                            m.twoYear(), m.threeYear(), m.oneTime(),  m.resetPrice()};
  const qsizetype index = periodKeys().indexOf(key);
  return index < 0 ? QString() : labels[index];
}

QString orderStatusLabel(qint64 status) {
  const AppMessages& m = appMessages();
  switch (status) {
    case 0:
      return m.waitingPayment();
    case 1:
      return m.openingService();
    case 2:
      return m.canceled();
    case 3:
      return m.completed();
    case 4:
      return m.deduction();
    default:
      return m.unknownStatus();
  }
}
