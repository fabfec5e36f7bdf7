#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// Shows one child at a time and animates the change over 300 ms: the outgoing child leaves while
// the new one comes in, both stacked at the alignment.
//  - fadeThrough (FadeBox): the old child fades out, then the new one fades in.
//  - scaleFade (ScaleFadeSwitcher): the child turns from 0.8 to a full turn, fades from 0.6 and
//    grows from nothing, overshooting as it comes in.
//  - floatingAction (FloatingActionSwitcher): the child fades and grows from 0.4.
class AnimatedSwitcher : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { fadeThrough, scaleFade, floatingAction };

  static constexpr int switchMs = 300;

  // The opacity of a fade-through child at value (1 in place, 0 gone; it falls while the child
  // leaves): the outgoing one is gone by half time, the incoming one starts then. Painted
  // switchers use it too.
  static qreal fadeThroughOpacity(qreal value);

  AnimatedSwitcher(Kind kind, Qt::Alignment alignment, QWidget* parent = nullptr);

  static AnimatedSwitcher* fadeBox(QWidget* parent = nullptr);
  static AnimatedSwitcher* scaleFadeSwitcher(QWidget* parent = nullptr);
  static AnimatedSwitcher* floatingActionSwitcher(QWidget* parent = nullptr);

  // The switcher takes the child over; the previous one goes once it has left.
  void setChild(QWidget* child);
  QWidget* child() const { return current_; }

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void apply(QWidget* child, qreal value, bool entering) const;
  void place(QWidget* child) const;

  Kind kind_;
  Qt::Alignment alignment_;
  QPointer<QWidget> current_;
  QList<QPointer<QWidget>> leaving_;
};
