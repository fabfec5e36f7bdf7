#include "controls/stack_slide.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QStackedWidget>

#include "controls/cubic_curve.h"
#include "controls/private/stack_slide_cover.h"
#include "controls/widget_animation.h"

StackSlide::StackSlide(QStackedWidget* stack, int duration, const QEasingCurve& curve)
    : QObject(stack), stack_(stack), animation_(new WidgetAnimation(stack, duration, curve)) {
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    if (cover_) cover_->setProgress(value.toReal());
  });
  connect(animation_, &QAbstractAnimation::finished, this, &StackSlide::finish);
  stack->installEventFilter(this);
}

void StackSlide::show(QWidget* page, bool animate, bool forward) {
  if (page == stack_->currentWidget()) return;
  end();
  QWidget* leaving = stack_->currentWidget();
  if (!animate || !leaving || !WidgetAnimation::inSight(*stack_)) {
    stack_->setCurrentWidget(page);
    return;
  }
  QPixmap leavingPicture = leaving->grab();
  stack_->setCurrentWidget(page);
  // A page made for this switch, or one not shown at this size before, is laid out before its
  // picture is taken (its scroll areas fit their content on the layout requests).
  page->setGeometry(stack_->contentsRect());
  if (QLayout* layout = page->layout()) layout->activate();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  cover_ = new StackSlideCover(std::move(leavingPicture), page->grab(), forward, stack_);
  cover_->setProgress(0);
  cover_->show();
  cover_->raise();
  animation_->run();
}

bool StackSlide::isRunning() const { return animation_->isRunning(); }

qreal StackSlide::progress() const { return isRunning() ? animation_->progress() : 1.0; }

bool StackSlide::eventFilter(QObject* watched, QEvent* event) {
  // The pictures fit the size the switch started at.
  if (watched == stack_ && event->type() == QEvent::Resize) end();
  return QObject::eventFilter(watched, event);
}

void StackSlide::end() {
  if (animation_->isRunning()) animation_->jumpTo(1);
  finish();
}

void StackSlide::finish() {
  if (!cover_) return;
  cover_->hide();
  cover_->deleteLater();
  cover_ = nullptr;
}
