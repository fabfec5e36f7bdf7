#pragma once

#include <QWidget>

#include "controls/ui_text.h"

class QLabel;

// An empty page's picture with a bold label under it, a little above the middle of the area; an
// optional hint below the label says what to do about it.
class EmptyStateView : public QWidget {
  Q_OBJECT

 public:
  EmptyStateView(UiText label, QWidget* illustration, QWidget* parent = nullptr);

  void setHint(UiText hint);

 private:
  QLabel* hint_;
};
