/*
 * Styles an area's vertical scrollbar so that its thumb shows during scrolling and vanishes a
 * second after the last movement. Whether it shows is kept in a dynamic property on the bar, which
 * the style sheet uses as a selector. Value changes, presses and releases all go through reveal,
 * and the timer's timeout hides the thumb again.
 */
#include "controls/scrollbar_view.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace {

constexpr int visibleAfterScrollMs = 1000;
constexpr char scrollingProperty[] = "scrolling";

}  // namespace

// The area is held by reference and is also the parent, so this object is destroyed along with it.
ScrollbarView::ScrollbarView(QAbstractScrollArea& area)
    : QObject(&area), area_(area), hideTimer_(new QTimer(this)) {
  QScrollBar* bar = area.verticalScrollBar();
  // The bar keeps its room; only its thumb shows and hides, so the content never moves.
  bar->setStyleSheet(
      QStringLiteral("QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
                     "QScrollBar::handle:vertical { border-radius: 3px; min-height: 24px;"
                     " background: transparent; }"
                     "QScrollBar[scrolling=\"true\"]::handle:vertical { background: palette(mid); }"
                     "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                     "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"));
  bar->setProperty(scrollingProperty, false);
  hideTimer_->setSingleShot(true);
  hideTimer_->setInterval(visibleAfterScrollMs);
  connect(hideTimer_, &QTimer::timeout, this, [this] { setShown(false); });
  connect(bar, &QScrollBar::valueChanged, this, &ScrollbarView::reveal);
  connect(bar, &QScrollBar::sliderPressed, this, &ScrollbarView::reveal);
  connect(bar, &QScrollBar::sliderReleased, this, &ScrollbarView::reveal);
}

bool ScrollbarView::barShown() const {
  return area_.verticalScrollBar()->property(scrollingProperty).toBool();
}

void ScrollbarView::reveal() {
  setShown(true);
  // A held thumb stays visible however long it rests. Its release calls reveal again, which then
  // starts the timer; each further scroll step restarts it.
  if (area_.verticalScrollBar()->isSliderDown()) {
    hideTimer_->stop();
  } else {
    hideTimer_->start();
  }
}

void ScrollbarView::setShown(bool shown) {
  QScrollBar* bar = area_.verticalScrollBar();
  if (bar->property(scrollingProperty).toBool() == shown) return;
  bar->setProperty(scrollingProperty, shown);
  // A changed property does not restyle a widget by itself. Unpolishing and polishing make the
  // style sheet match its selectors again, and the early return above spares that work on repeated
  // scroll steps.
  bar->style()->unpolish(bar);
  bar->style()->polish(bar);
  bar->update();
}
