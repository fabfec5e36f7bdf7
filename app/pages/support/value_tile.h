#pragma once

#include <QFrame>

#include "controls/ui_text.h"

class ClampedText;
class QLabel;

// A tinted box of one figure: an optional small icon in a circle, its label (two lines at most,
// then an ellipsis) and the value in bold below.
class ValueTile : public QFrame {
  Q_OBJECT

 public:
  // An icon of 0 shows none.
  ValueTile(UiText label, char32_t icon, QWidget* parent = nullptr);

  void setValue(const QString& value);
  QString value() const;

 private:
  ClampedText* label_;
  QLabel* value_;
};
