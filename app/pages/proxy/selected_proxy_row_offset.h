#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "model/group.h"

// The scroll offset of the grid row that holds the selected proxy: row × card height plus the
// 8 px gaps above it (row − 1 of them); the first row when the proxy is not shown.
int selectedProxyRowOffset(const QList<Proxy>& shown, const std::optional<QString>& selected,
                           int columns, int cardHeight);
