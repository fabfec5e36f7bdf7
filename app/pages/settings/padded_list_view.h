#pragma once

#include <QList>

#include <QScrollArea>

// A vertically scrolling column of the items in order, with 16 of space below the last one.
QScrollArea* paddedListView(const QList<QWidget*>& items);
