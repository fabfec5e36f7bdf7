#pragma once

#include <QWidget>

#include "controls/ui_text.h"

// An empty page's picture with a bold label under it, a little above the middle of the area.
class EmptyStateView : public QWidget {
  Q_OBJECT

 public:
  EmptyStateView(UiText label, QWidget* illustration, QWidget* parent = nullptr);
};
