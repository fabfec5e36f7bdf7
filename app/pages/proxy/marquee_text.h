#pragma once

#include <QWidget>

// One line that scrolls sideways in an endless loop: the text, a gap of 48 and the text again,
// shifted left by offset × travel distance and faded out toward the right edge.
class MarqueeText : public QWidget {
  Q_OBJECT

 public:
  static constexpr int gap = 48;

  explicit MarqueeText(QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const { return text_; }
  void setColor(const QColor& color);
  void setTravelDistance(double distance);
  // The animation's value in [0, 1]; 0 without an animation.
  void setOffset(double offset);
  // Where the row's first copy starts, relative to the left edge.
  double rowStart() const { return -offset_ * travel_; }
  // The width of one copy of the text on one line.
  double textWidth() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QColor color_;
  double travel_ = 0;
  double offset_ = 0;
};

// The period of one scroll cycle: 35 ms per unit of distance, kept within 45 s and 180 s.
int marqueePeriodMs(double travelDistance);
