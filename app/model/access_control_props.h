/*
 * Groups the per-application VPN choices into one record with JSON conversion; by default the
 * control is off.
 */
#pragma once

#include <QList>
#include <QString>

#include "model/access_control_mode.h"
#include "model/access_sort_type.h"
#include "base/record.h"

// Per-application access control of the VPN.
struct AccessControlProps {
  bool enable = false;
  AccessControlMode mode = AccessControlMode::rejectSelected;
  // Each mode has its own list, so switching the mode leaves the other selection as it was.
  QList<QString> acceptList;
  QList<QString> rejectList;
  AccessSortType sort = AccessSortType::none;
  bool isFilterSystemApp = true;
  bool isFilterNonInternetApp = true;

  QUORVANE_RECORD(AccessControlProps, enable, mode, acceptList, rejectList, sort, isFilterSystemApp,
                  isFilterNonInternetApp)
  QUORVANE_RECORD_JSON(AccessControlProps)
};
