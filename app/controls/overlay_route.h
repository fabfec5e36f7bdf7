#pragma once

#include <QCoroTask>
#include <QFutureWatcher>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "controls/route_kind.h"
#include "controls/route_motion.h"
#include "controls/route_result.h"

class QGraphicsEffect;
class WidgetAnimation;

// One route over its layer (the window or a page's area): a dialog, sheet, popup or pushed page.
// It covers the layer, dims it where the kind has a barrier (over a blurred picture of what lies
// below when asked), paints the surface of sheets and pages in the theme's surface colour, places
// its content and ends with a result (closeWith) or none (dismissed, its owner gone, or itself
// destroyed). It comes in and goes out as its motion says (RouteMotion::of its kind unless set);
// a closed route takes no input while it goes.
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
  // Once shown, a change of the content keeps the top edge where it is (within the layer); a
  // resize of the layer places it afresh.
  void setKeepsTop(bool keeps) { keepsTop_ = keeps; }
  void setBarrierDismissible(bool dismissible) { barrierDismissible_ = dismissible; }
  // A mandatory route ends only with a value (closeWith) or with its owner: dismiss and back
  // requests leave it open.
  void setMandatory(bool mandatory) { mandatory_ = mandatory; }
  bool isMandatory() const { return mandatory_; }
  // The blurred picture of the layer below, taken when the route opens and again when the layer
  // changes size or the app's look or language changes.
  void setBlurredBackdrop(bool blurred);
  const QPixmap& backdrop() const { return backdrop_; }
  // The radius of a bottom sheet's top corners (28 unless set).
  void setTopCornerRadius(qreal radius);
  void closeWhenDestroyed(QObject* owner);
  // How it comes in and goes out; set before it opens.
  void setMotion(RouteMotion motion);
  const RouteMotion& motion() const { return motion_; }
  // A page that grows out of the widget (the container transform) and shrinks back into it.
  void growFrom(QWidget* origin);
  // What lies below, pictured a moment before it opens (BackdropBlur::pictureOf the layer): the
  // opening then does not picture it again. A picture of another size is not used.
  void setPictureBelow(QImage picture) { presetBelow_ = std::move(picture); }
  void open();
  // Still coming in: what it covers stays in sight until it is in place.
  bool isEntering() const;
  // 0 gone, 1 in place.
  qreal motionProgress() const;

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

  // A bottom sheet dragged by its handle: offset pixels below its place. The barrier fades as
  // the sheet goes.
  void setSheetOffset(qreal offset);
  qreal sheetOffset() const { return sheetOffset_; }
  // The drag let go: the sheet closes as a back request would (a pop guard may keep it, and it
  // springs back then) or springs back to its place.
  void releaseSheet(bool closes);

 signals:
  void closed();
  // In place after its opening.
  void entered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // mayLeave: it goes out with its motion; else it goes at once.
  void finish(std::optional<QVariant> value, bool mayLeave);
  bool hasBarrier() const;
  void paintSurface(QPainter& painter, const RouteLook& shown) const;
  void blurOnWorker(const QImage& picture);
  void captureBackdrop();
  void scheduleBackdrop();
  // below: the picture of what lies under the route, drawn while it moves.
  void startMotion(bool opening, const QImage& below);
  // A running motion jumps to its end.
  void endMotion();
  bool isMoving() const;
  void showLook();
  void settle();
  QWidget* motionTarget() const;
  RouteLook look() const;
  // How much of a dragged bottom sheet is still in place: 1 at rest.
  qreal sheetPresence() const;
  QCoro::Task<> closeOrSpringBack();
  void springBack();

  const RouteKind kind_;
  QPointer<QWidget> content_;
  QPointer<QWidget> previousFocus_;
  Placer placer_;
  RouteResult result_;
  RouteMotion motion_;
  WidgetAnimation* animation_ = nullptr;
  QPointer<QWidget> origin_;
  QPixmap originPicture_;
  QPointer<QGraphicsEffect> motionEffect_;
  QPixmap below_;
  QImage presetBelow_;
  bool opening_ = true;
  QPixmap backdrop_;
  // The blur being made on a worker while the route moves in; a newer capture replaces it.
  QPointer<QFutureWatcher<QImage>> blurring_;
  qreal sheetOffset_ = 0;
  qreal springFrom_ = 0;
  WidgetAnimation* springBack_ = nullptr;
  qreal topCornerRadius_ = 28;
  bool blurred_ = false;
  bool backdropPending_ = false;
  bool barrierDismissible_ = true;
  bool mandatory_ = false;
  bool closed_ = false;
  bool asking_ = false;
  bool keepsTop_ = false;
  // The top edge kept, in a layer of this size.
  std::optional<std::pair<QSize, int>> keptTop_;
};
