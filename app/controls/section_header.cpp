#include "controls/section_header.h"

#include "controls/palette_colors.h"

namespace {

constexpr int secondaryTextAlpha = 204;

}  // namespace

SectionHeader::SectionHeader(const QString& title, std::optional<QMargins> padding, QWidget* parent)
    : QLabel(title, parent) {
  setObjectName(QStringLiteral("sectionHeader"));
  setContentsMargins(padding.value_or(defaultPadding()));
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QFont bold = font();
  bold.setWeight(QFont::DemiBold);
  setFont(bold);
  QPalette colors = palette();
  colors.setColor(
      QPalette::WindowText,
      PaletteColors::withAlpha(colors.color(QPalette::PlaceholderText), secondaryTextAlpha));
  setPalette(colors);
}

QMargins SectionHeader::defaultPadding() {
  static const QMargins padding(16, 24, 8, 8);
  return padding;
}
