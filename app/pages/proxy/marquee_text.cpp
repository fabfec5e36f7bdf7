/*
 * Paints the text twice with a gap between, so that a loop can run without a visible seam, and
 * fades the right end. The setters store a value and request a repaint; the row's place is worked
 * out from offset and travel distance only when painting.
 */
#include "pages/proxy/marquee_text.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace {

// The fade toward the right edge starts here.
constexpr double kFadeStart = 0.78;

}  // namespace

MarqueeText::MarqueeText(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MarqueeText::setText(const QString& text) {
  text_ = text;
  updateGeometry();
  update();
}

void MarqueeText::setColor(const QColor& color) {
  color_ = color;
  update();
}

void MarqueeText::setTravelDistance(double distance) {
  travel_ = distance;
  update();
}

void MarqueeText::setOffset(double offset) {
  offset_ = offset;
  update();
}

double MarqueeText::textWidth() const { return QFontMetricsF(font()).horizontalAdvance(text_); }

QSize MarqueeText::sizeHint() const {
  return {int(std::ceil(textWidth())), QFontMetrics(font()).height()};
}

void MarqueeText::paintEvent(QPaintEvent*) {
  // The row gets its own transparent image because the fade scales the alpha of what is already
  // drawn, which on the widget itself would include the background.
  QImage row(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  row.setDevicePixelRatio(devicePixelRatioF());
  row.fill(Qt::transparent);
  {
    QPainter painter(&row);
    painter.setFont(font());
    painter.setPen(color_.isValid() ? color_ : palette().color(QPalette::WindowText));
    const double start = rowStart();
    const QRectF line(0, 0, textWidth(), height());
    painter.drawText(line.translated(start, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
    // With a text width of 200 and a travel distance of 248, this copy reaches 0 at offset 1, just
    // where the first stood at offset 0.
    painter.drawText(line.translated(start + textWidth() + gap, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, text_);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, width(), 0);
    fade.setColorAt(0, Qt::black);
    fade.setColorAt(kFadeStart, Qt::black);
    fade.setColorAt(1, Qt::transparent);
    painter.fillRect(rect(), fade);
  }
  QPainter(this).drawImage(0, 0, row);
}

int marqueePeriodMs(double travelDistance) {
  // A distance of 2000 gives 70000; 248 would give 8680 and is raised to 45000.
  return std::clamp(int(std::lround(travelDistance * 35)), 45000, 180000);
}
