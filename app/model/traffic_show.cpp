/*
 * Turns byte counts into display text in two steps: a number is scaled to a unit as a TrafficShow,
 * then joined into a rate or title. The tray functions go through trafficShowOf and the dashboard
 * ones through compactTrafficShow. The sample functions pick or subtract entries of a capped list
 * and tolerate a short one.
 */
#include "model/traffic_show.h"

#include <algorithm>
#include <cmath>

#include "model/traffic_unit.h"

TrafficShow trafficShowOf(double bytes) {
  constexpr auto units = EnumTraits<TrafficUnit>::entries;
  size_t index = 0;
  // The index bound stops at the last unit, so larger counts stay in TB. 1536 becomes 1.5 at index
  // 1, which rounds to "2" with " KB".
  while (bytes >= 1024 && index + 1 < units.size()) {
    bytes /= 1024;
    ++index;
  }
  const std::string_view unit = units[index].member;
  return TrafficShow{QString::number(std::round(bytes), 'f', 0),
                     u' ' + QString::fromLatin1(unit.data(), qsizetype(unit.size()))};
}

TrafficShow compactTrafficShow(double bytes) {
  constexpr auto units = EnumTraits<TrafficUnit>::entries;
  size_t index = 0;
  while (bytes >= 1024 && index + 1 < units.size()) {
    bytes /= 1024;
    ++index;
  }
  // The fixed single decimal gives the trimming a point to stop at: 10 becomes "10.0", then "10."
  // and "10", keeping the zero before the point.
  QString value = QString::number(bytes, 'f', 1);
  while (value.endsWith(u'0')) value.chop(1);
  if (value.endsWith(u'.')) value.chop(1);
  const std::string_view unit = units[index].member;
  return TrafficShow{value, QString::fromLatin1(unit.data(), qsizetype(unit.size()))};
}

QString trafficShowText(const TrafficShow& show) { return show.value + show.unit; }

Traffic newestTraffic(const CappedList<Traffic>& samples) {
  return samples.isEmpty() ? Traffic{} : samples.last();
}

Traffic sampleDifference(const CappedList<Traffic>& samples) {
  const QList<Traffic>& items = samples.items();
  if (items.size() < 2) return Traffic{};
  const Traffic& previous = items.at(items.size() - 2);
  const Traffic& newest = items.last();
  // A figure that falls between samples gives 0 instead of a negative rate: 500 then 200 yields 0,
  // 500 then 900 yields 400.
  const auto floored = [](const Number& later, const Number& earlier) {
    return Number(std::max(0.0, later.toReal() - earlier.toReal()));
  };
  return Traffic{floored(newest.up, previous.up), floored(newest.down, previous.down)};
}

QString compactRatePart(const Number& bytesPerSecond) {
  return trafficShowText(compactTrafficShow(bytesPerSecond.toReal())) + QStringLiteral("/s");
}

QString trafficRatePart(const Number& bytesPerSecond) {
  return trafficShowText(trafficShowOf(bytesPerSecond.toReal())) + QStringLiteral("/s");
}

QString trafficRateText(const Traffic& traffic) {
  return trafficRatePart(traffic.up) + QStringLiteral(" \n ") + trafficRatePart(traffic.down);
}

QString formatGigabytes(qint64 bytes) {
  // Dividing as double keeps the fraction: 1610612736 / 1073741824 gives "1.50 GB".
  return QString::number(double(bytes) / double(1LL << 30), 'f', 2) + QStringLiteral(" GB");
}
