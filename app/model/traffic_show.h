#pragma once

#include <QString>

#include "base/capped_list.h"
#include "base/record.h"
#include "model/traffic.h"

// A byte count prepared for display: the rounded number and a blank followed by the unit.
struct TrafficShow {
  QString value;
  QString unit;

  QUORVANE_RECORD(TrafficShow, value, unit)
};

// Divides by 1024 while the number is 1024 or more, up to TB.
TrafficShow trafficShowOf(double bytes);
// Divides by 1024 while the number is 1024 or more, up to TB; one decimal at most, trailing
// zeros dropped, and the unit without a blank: (1.5, "KB").
TrafficShow compactTrafficShow(double bytes);
// The value and the unit joined: "2 KB".
QString trafficShowText(const TrafficShow& show);
// The newest sample, as the tray title shows it; up 0 and down 0 without one.
Traffic newestTraffic(const CappedList<Traffic>& samples);
// The dashboard's rate: the newest sample less the one before it, each figure floored at 0; up
// 0 and down 0 with fewer than two samples.
Traffic sampleDifference(const CappedList<Traffic>& samples);
// One rate as the tray writes it: "2 KB/s".
QString trafficRatePart(const Number& bytesPerSecond);
// One rate as the dashboard writes it: "1.5KB/s".
QString compactRatePart(const Number& bytesPerSecond);
// The tray title of a sample: the upload rate over the download rate, "2 KB/s \n 5 MB/s".
QString trafficRateText(const Traffic& traffic);
// A byte count in gigabytes (2^30) with two decimals: "1.50 GB".
QString formatGigabytes(qint64 bytes);
