#pragma once

#include <QImage>
#include <QPixmap>

class QWidget;

// The blurred picture of what lies under a widget in its parent: the parent's own background and
// every shown sibling stacked below it, left out the chrome that stays sharp above every route
// (the message bar). Taken once when a route opens, so nothing is blurred again on a repaint.
class BackdropBlur {
 public:
  // Sigma 5 in both directions, edges mirrored: the filter behind dialogs and side sheets.
  static constexpr qreal sigma = 5.0;

  static QPixmap of(const QWidget& above);
  // What lies under the widget, sharp: the picture of() blurs.
  static QImage pictureBelow(const QWidget& above);
  // What the layer shows now, sharp, all but its chrome: what a route opened on top of it next
  // would find below.
  static QImage pictureOf(QWidget& layer);
  static QPixmap blurred(const QImage& picture);
  // The same as a picture: safe to make on a worker thread.
  static QImage blurredImage(const QImage& picture);
  // Keeps the widget out of every backdrop (the message bar, a route on its way out).
  static void markChrome(QWidget& widget);

 private:
  // The layer and its shown children up to the widget above (all of them without one).
  static QImage pictureUnder(QWidget& layer, const QWidget* above);
};
