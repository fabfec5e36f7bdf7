/*
 * Fills the widget with a vertical gradient between two alpha values of one surface colour, read
 * from the theme at each paint so that a repaint picks up a new theme.
 */
#include "pages/proxy/bottom_fade.h"

#include <QLinearGradient>
#include <QPainter>

#include "controls/theme.h"

BottomFade::BottomFade(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BottomFade::paintEvent(QPaintEvent*) {
  const QColor surface = QColor::fromRgba(themeSchemeOf(*this).surface);
  QLinearGradient fade(0, 0, 0, height());
  QColor clear = surface;
  clear.setAlpha(0);
  QColor bottom = surface;
  bottom.setAlphaF(0.75F);
  fade.setColorAt(0, clear);
  fade.setColorAt(1, bottom);
  QPainter(this).fillRect(rect(), fade);
}
