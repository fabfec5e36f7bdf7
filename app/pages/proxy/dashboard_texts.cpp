/*
 * Formats the run time and settles which width the dashboard layout goes by.
 */
#include "pages/proxy/dashboard_texts.h"

#include <cmath>

namespace {

QString twoDigits(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString formatRunTime(qint64 milliseconds) {
  const double seconds = double(milliseconds) / 1000.0;
  // 3723000 ms is 3723 s: 1 whole hour, then 62.05 minutes modulo 60 gives 2, and 3 seconds
  // remain, so "01:02:03".
  const auto hours = qint64(std::floor(seconds / 3600));
  if (hours > 99) return QStringLiteral("99:59:59");
  const auto minutes = qint64(std::floor(std::fmod(seconds / 60, 60)));
  const auto rest = qint64(std::floor(std::fmod(seconds, 60)));
  return twoDigits(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(rest);
}

double dashboardEffectiveWidth(double contentWidth, double windowWidth) {
  // Zero or a negative width counts as unknown.
  if (contentWidth > 0) return contentWidth;
  if (windowWidth > 0) return windowWidth;
  return 800;
}

bool isWideDashboard(double effectiveWidth) { return effectiveWidth > 800; }
