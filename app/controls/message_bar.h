#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <optional>

class ClampedText;
struct Look;
class MessageQueue;
class ProviderContainer;
class QPushButton;

// The shown message of a queue as a raised card near the window's top right corner, below the
// overlay top offset and above every route: the text on at most three lines (all of it for one
// that stays until dismissed), then the action.
// Swiped to either side it is dismissed.
class MessageBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int maximumWidth = 500;
  static constexpr int minimumHeight = 54;
  static constexpr int rightMargin = 12;
  static constexpr int topGap = 8;
  static constexpr int maxLines = 3;

  MessageBar(MessageQueue& queue, ProviderContainer& container, QWidget* window);

  // Where the card lies in the window (the widget around it also holds its shadow).
  QRect cardGeometry() const;
  const ClampedText& text() const { return *text_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refresh();
  void restyle(const Look& look);
  void place();
  // Moves the card sideways (a swipe in progress or its animation).
  void setSwipe(qreal offset);
  void settleSwipe();

  MessageQueue& queue_;
  ProviderContainer& container_;
  ClampedText* text_;
  QPushButton* action_;
  QString shownId_;
  // The message a finished swipe dismisses.
  QString swipedAway_;
  qreal swipe_ = 0;
  std::optional<qreal> pressX_;
  QVariantAnimation swipeAnimation_;
  QVariantAnimation reveal_;
};
