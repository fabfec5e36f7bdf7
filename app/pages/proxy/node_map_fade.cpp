/*
 * Fills the bottom band with a vertical gradient of the theme's surface colour, from clear to
 * three quarters opaque.
 */
#include "pages/proxy/node_map_fade.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "controls/theme.h"

namespace {

constexpr int bandHeight = 520;

}  // namespace

NodeMapFade::NodeMapFade(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void NodeMapFade::paintEvent(QPaintEvent*) {
  const QColor surface = QColor::fromRgba(themeSchemeOf(*this).surface);
  // A widget less than 520 high is covered whole, so the gradient still starts at full
  // transparency.
  const int band = std::min(bandHeight, height());
  QLinearGradient fade(0, height() - band, 0, height());
  QColor clear = surface;
  clear.setAlpha(0);
  QColor bottom = surface;
  bottom.setAlphaF(0.75F);
  fade.setColorAt(0, clear);
  fade.setColorAt(1, bottom);
  QPainter(this).fillRect(QRect(0, height() - band, width(), band), fade);
}
