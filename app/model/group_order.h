#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "model/delay.h"
#include "model/group.h"
#include "model/proxies_sort_type.h"

// The groups in their order, each with its members ordered by sortType: unchanged, by name
// (code unit by code unit), or by delay (measured ascending, then untested, then failed). A member
// that is a group sorts by the delay of the proxy it finally uses.
QList<Group> sortGroupProxies(const QString& defaultTestUrl, const DelayMap& delayMap,
                              const QList<Group>& groups, const QMap<QString, QString>& selectedMap,
                              ProxiesSortType sortType);
