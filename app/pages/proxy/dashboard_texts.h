#pragma once

#include <QString>
#include <QtGlobal>

// The run time as hours, minutes and seconds of two digits each ("01:02:03"); 99:59:59 from
// 100 hours on.
QString formatRunTime(qint64 milliseconds);

// The dashboard's width: the content width when known, else the window's, else 800.
double dashboardEffectiveWidth(double contentWidth, double windowWidth);
// Wide above 800.
bool isWideDashboard(double effectiveWidth);
