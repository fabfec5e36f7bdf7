#pragma once

#include <QCoroTask>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

#include "controls/route_kind.h"
#include "controls/route_result.h"

// One route over its layer (the window or a page's area): a dialog, sheet, popup or pushed page.
// It covers the layer, dims it where the kind has a barrier (over a blurred picture of what lies
// below when asked), paints the surface of sheets and pages in the theme's surface colour, places
// its content and ends with a result (closeWith) or none (dismissed, its owner gone, or itself
// destroyed).
class OverlayRoute : public QWidget {
  Q_OBJECT

 public:
  using Placer = std::function<QRect(QSize area, const QWidget& content)>;

  OverlayRoute(RouteKind kind, QWidget* content, QWidget* layer);
  ~OverlayRoute() override;

  RouteKind kind() const { return kind_; }
  QWidget* content() const { return content_; }
  bool isClosed() const { return closed_; }

  void setPlacer(Placer placer);
  void setBarrierDismissible(bool dismissible) { barrierDismissible_ = dismissible; }
  // The blurred picture of the layer below, taken when the route opens and again when the layer
  // changes size or the app's look or language changes.
  void setBlurredBackdrop(bool blurred);
  const QPixmap& backdrop() const { return backdrop_; }
  // The radius of a bottom sheet's top corners (28 unless set).
  void setTopCornerRadius(qreal radius);
  void closeWhenDestroyed(QObject* owner);
  void open();

  void closeWith(QVariant value);
  void dismiss();
  // A back request: the pop guards inside the route decide, then it is dismissed. True when it
  // closed.
  QCoro::Task<bool> requestBack();
  QCoro::Task<std::optional<QVariant>> result() const { return result_.wait(); }

  // The route a widget sits in, or null.
  static OverlayRoute* enclosing(const QWidget* widget);
  // Closes the route the widget sits in with the value.
  static void close(const QWidget* inside, QVariant value);
  // Asks the route the widget sits in to go back, as the back key would.
  static void back(const QWidget* inside);

  void place();

 signals:
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void finish(std::optional<QVariant> value);
  bool hasBarrier() const;
  void paintSurface(QPainter& painter) const;
  void captureBackdrop();
  void scheduleBackdrop();

  const RouteKind kind_;
  QPointer<QWidget> content_;
  QPointer<QWidget> previousFocus_;
  Placer placer_;
  RouteResult result_;
  QPixmap backdrop_;
  qreal topCornerRadius_ = 28;
  bool blurred_ = false;
  bool backdropPending_ = false;
  bool barrierDismissible_ = true;
  bool closed_ = false;
  bool asking_ = false;
};
