#pragma once

#include <QString>

class QStackedWidget;
class QWidget;

// A refresh icon button with a small progress ring in its place while busy (index 1).
QStackedWidget* makeRefreshAction(const QString& tooltip, QWidget* parent);
// The clickable button of a refresh action.
QWidget* refreshButtonOf(QStackedWidget* action);
