#pragma once

#include <QList>
#include <QString>

// The period keys of plan prices and orders, in their fixed order.
const QList<QString>& periodKeys();
// The six keys of periodic prices.
bool isPeriodicKey(const QString& key);
// The label of a period key in the order list; "Unknown period" for any other text.
QString orderPeriodLabel(const QString& key);
// The label of a period key on plan cards and the plan detail; empty for any other text.
QString planPeriodLabel(const QString& key);
// The label of an order status code; "Unknown" for a code without one.
QString orderStatusLabel(qint64 status);
