/*
 * A label whose text and font are set through bindings and which paints its text itself, in a
 * translucent form of the palette's placeholder colour.
 */
#include "controls/section_header.h"

#include <QPainter>

#include "controls/look_bindings.h"
#include "controls/palette_colors.h"

namespace {

constexpr int secondaryTextAlpha = 204;

}  // namespace

SectionHeader::SectionHeader(UiText title, std::optional<QMargins> padding, QWidget* parent)
    : QLabel(parent) {
  bindText(*this, std::move(title));
  setObjectName(QStringLiteral("sectionHeader"));
  setContentsMargins(padding.value_or(defaultPadding()));
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  bindFont(*this, TextRole::bodyMedium, QFont::DemiBold);
}

void SectionHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The colour is read from the palette at each paint, so a new palette shows at the next repaint.
  painter.setPen(
      PaletteColors::withAlpha(palette().color(QPalette::PlaceholderText), secondaryTextAlpha));
  // Drawing within contentsRect makes the margins act as padding. The base class does not paint,
  // so markup in the text would appear as typed.
  painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
}

QMargins SectionHeader::defaultPadding() {
  static const QMargins padding(16, 24, 8, 8);
  return padding;
}
