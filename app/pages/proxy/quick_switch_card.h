#pragma once

#include <QFrame>
#include <functional>

#include "controls/ui_text.h"

class QLabel;
class ToggleSwitch;

// A feature tile one row high: its title row (icon and label) and, on the right, a switch or
// another body. A press on the card runs its action; the switch only reports the wish to flip.
class QuickSwitchCard : public QFrame {
  Q_OBJECT

 public:
  // The body stands at the right edge (a switch, a chevron) unless it fills the row from the left.
  enum class BodyPlace { end, fill };

  QuickSwitchCard(char32_t icon, UiText label, QWidget* body, QWidget* parent = nullptr,
                  BodyPlace place = BodyPlace::end);

  void setPressAction(std::function<void()> action) { press_ = std::move(action); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> press_;
};

// The tile height of dashboard feature tiles: rows × (80 + 14) − 14 scaled by the text scale
// (the 14 only shrinks), never negative.
int dashboardTileHeight(int rows, double textScale = 1.0);
