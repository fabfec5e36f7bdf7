#pragma once

class QWidget;

// "No available plan" with the hint to try another category: the plans page without plans and
// a filter without any.
QWidget* makePlanListEmptyView(QWidget* parent = nullptr);
