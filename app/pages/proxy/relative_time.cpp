/*
 * Turns a time difference into one localised phrase by trying the units from the largest down, and
 * a byte count into a short size text.
 */
#include "pages/proxy/relative_time.h"

#include "l10n/message_catalogue.h"
#include "model/traffic_show.h"

QString relativeTimeText(const QDateTime& then, const QDateTime& now) {
  // A time in the future counts as 0 s and so reads as just now.
  const qint64 seconds = qMax<qint64>(0, then.secsTo(now));
  const qint64 days = seconds / 86400;
  // 365 days give 1 year, while 364 days fall through to 364 / 30 = 12 months.
  if (days > 364) return appMessages().yearsAgo(int(days / 365));
  if (days >= 30) return appMessages().monthsAgo(int(days / 30));
  if (days >= 1) return appMessages().daysAgo(int(days));
  const qint64 hours = seconds / 3600;
  if (hours > 0) return appMessages().hoursAgo(int(hours));
  if (seconds < 60) return appMessages().justNow();
  return appMessages().minutesAgo(int(seconds / 60));
}

QString fileSizeText(qint64 bytes) {
  const TrafficShow show = compactTrafficShow(double(bytes));
  return show.value + show.unit;
}
