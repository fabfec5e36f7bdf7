#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

class ClampedText;
struct CommonMessage;
struct Look;
class MessageQueue;
class QPushButton;

// The shown message of a queue as a bar at the foot of the page it belongs to, above every
// route: along the foot from edge to edge, or floating above it at most floatingMaxWidth wide.
// Its tone gives the colours; it comes up out of the foot. A page that is gone or hidden hands its
// bar to the page on show.
class PageMessageBar : public QWidget {
  Q_OBJECT

 public:
  // The widget whose foot a page's bar lies at.
  using FootOf = std::function<QWidget*(const QWidget* page)>;

  static constexpr int floatingMaxWidth = 672;
  static constexpr int floatingMargin = 12;
  static constexpr int minimumHeight = 48;
  static constexpr int maxLines = 3;

  PageMessageBar(MessageQueue& queue, FootOf footOf, QWidget* window);

  const ClampedText& text() const { return *text_; }
  // The widget the shown bar lies at the foot of; null while none is shown.
  QWidget* foot() const { return foot_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void restyle();
  void place();
  void follow(QWidget* foot);

  MessageQueue& queue_;
  FootOf footOf_;
  ClampedText* text_;
  QPushButton* action_;
  QString shownId_;
  QPointer<QWidget> foot_;
  QVariantAnimation reveal_;
};
