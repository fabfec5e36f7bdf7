/*
 * Draws one period as a button with labels laid over it. The face is read once, in the
 * constructor, so a changed period needs a new tile; only fonts and colours follow the look
 * afterwards. The given height is held by the fixed height, the size policy and the overridden
 * size hints together.
 */
#include "pages/store/period_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/circular_progress.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "pages/store/store_icons.h"

namespace {

QLabel* faceLabel(const QString& text, TextRole role, QFont::Weight weight,
                  std::function<QColor(const Look&)> color, QWidget* parent, bool struck = false) {
  auto* label = new QLabel(text, parent);
  // Lets clicks fall through the label to the button beneath.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The role's font is fetched anew for each look, so weight and strike-out have to be put on it
  // again each time.
  followLook(*label, [label, role, weight, struck](const Look& look) {
    QFont font = look.font(role);
    font.setWeight(weight);
    font.setStrikeOut(struck);
    label->setFont(font);
  });
  bindTextColor(*label, std::move(color));
  return label;
}

// Wraps a colour role as a function of the look, so the label reads its colour from the current
// look rather than keeping a fixed one.
std::function<QColor(const Look&)> role(ColorRole role) {
  return [role](const Look& look) { return look.color(role); };
}

}  // namespace

PeriodTile::PeriodTile(const Face& face, int height, QWidget* parent)
    : TileButton(parent), height_(height) {
  setCheckable(true);
  setChecked(face.selected);
  // A period still being checked cannot be clicked.
  setEnabled(!face.loading);
  setCursor(Qt::PointingHandCursor);
  // The reset package is told apart by a tint of its own while it is not chosen.
  const QString rest = face.isReset ? QStringLiteral("{tertiaryContainer/110}")
                                    : QStringLiteral("{surfaceContainerLow}");
  // Both %1 places get the resting fill. The disabled rule stands last, so a loading tile keeps
  // that fill even when it is checked.
  bindStyleSheet(*this, QStringLiteral("QPushButton { background: %1; border: 1px solid "
                                       "{outlineVariant}; border-radius: 12px; padding: 0; }"
                                       "QPushButton:hover { border-color: {outline}; }"
                                       "QPushButton:checked { background: {secondaryContainer}; "
                                       "border: 2px solid {primary}; }"
                                       "QPushButton:disabled { background: %1; }")
                            .arg(rest));
  // Polishing applies the sheet's minimum height: the tile's own height goes after it.
  ensurePolished();
  setFixedHeight(height);
  setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
  // Chosen once: the label colour has to suit the checked or resting fill, and the tile is not
  // restyled for a later change of choice.
  const ColorRole text =
      face.selected ? &ColorScheme::onSecondaryContainer : &ColorScheme::onSurface;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 6, 10, 6);
  column->setSpacing(1);
  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  auto* label = faceLabel(face.label, TextRole::bodyMedium, QFont::Bold, role(text), this);
  label->setObjectName(QStringLiteral("periodLabel"));
  top->addWidget(label, 1);
  // At most one mark is shown: loading beats chosen, and chosen beats reset, so a chosen reset
  // tile has the check and not the refresh mark.
  if (face.loading) {
    top->addWidget(new CircularProgress(14, 2, this));
  } else if (face.selected || face.isReset) {
    auto* mark = new QLabel(this);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    bindIcon(*mark, face.selected ? store_icons::checkCircle : store_icons::refresh,
             face.selected ? &ColorScheme::primary : &ColorScheme::tertiary, 18);
    top->addWidget(mark);
  }
  column->addLayout(top);
  if (face.isReset)
    column->addWidget(faceLabel(face.resetLine, TextRole::labelSmall, QFont::Normal,
                                role(&ColorScheme::onSurfaceVariant), this));
  auto* prices = new QHBoxLayout;
  prices->setSpacing(6);
  prices->addWidget(
      faceLabel(face.price, TextRole::bodyMedium, QFont::Bold,
                role(face.loading ? &ColorScheme::onSurfaceVariant : &ColorScheme::primary), this));
  // An empty struckPrice adds no label, leaving the price alone on its line.
  if (!face.struckPrice.isEmpty()) {
    prices->addWidget(faceLabel(face.struckPrice, TextRole::labelSmall, QFont::Normal,
                                role(&ColorScheme::onSurfaceVariant), this, true));
  }
  prices->addStretch();
  column->addLayout(prices);
}

// The width comes from the button, the height from height_, so a layout that asks for a hint gets
// the same height as the fixed one.
QSize PeriodTile::sizeHint() const { return {TileButton::sizeHint().width(), height_}; }

QSize PeriodTile::minimumSizeHint() const {
  return {TileButton::minimumSizeHint().width(), height_};
}

// Without this answer a layout could ask for a height that depends on the width, which would let
// wrapped text change the row.
bool PeriodTile::hasHeightForWidth() const { return false; }
