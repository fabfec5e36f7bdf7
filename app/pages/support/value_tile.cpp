/*
 * Builds the whole tile once, in the constructor: the frame's style, the icon circle if there is
 * one, the label and the value go into a single column from top to bottom. Fonts, colours and the
 * label's text are tied to the look there, so afterwards only the value changes. The value has no
 * copy of its own; setValue and value work directly on the QLabel.
 */
#include "pages/support/value_tile.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/clamped_text.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"

namespace {

constexpr int kIconCircle = 28;
constexpr int kIconSize = 16;
constexpr int kLabelLines = 2;

}  // namespace

ValueTile::ValueTile(UiText label, char32_t icon, QWidget* parent)
    : QFrame(parent), label_(new ClampedText(kLabelLines, this)), value_(new QLabel(this)) {
  // The #valueTile selectors match this name; without it neither the tint nor the transparent
  // labels would apply.
  setObjectName(QStringLiteral("valueTile"));
  bindStyleSheet(*this, QStringLiteral("#valueTile { background: {surfaceContainerHighest/140}; "
                                       "border-radius: 12px; }"
                                       "#valueTile QLabel { background: transparent; }"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(4);
  if (icon != 0) {
    auto* mark = new QLabel(this);
    mark->setObjectName(QStringLiteral("valueTileIcon"));
    mark->setFixedSize(kIconCircle, kIconCircle);
    mark->setAlignment(Qt::AlignCenter);
    bindIcon(*mark, icon, &ColorScheme::primary, kIconSize);
    // Half of 28 gives a radius of 14px, which rounds the square mark into a full circle.
    bindStyleSheet(*mark, QStringLiteral("#valueTileIcon { background: {primary/36}; "
                                         "border-radius: %1px; }")
                              .arg(kIconCircle / 2));
    column->addWidget(mark, 0, Qt::AlignLeft);
  }
  label_->setObjectName(QStringLiteral("valueTileLabel"));
  // The label is a callable evaluated inside the callback, so each run sets the text as it is
  // then. It is moved into the lambda and must not be used in the constructor after this.
  followLook(*label_, [this, label = std::move(label)](const Look& look) {
    label_->setFont(look.font(TextRole::bodySmall));
    label_->setColor(look.color(&ColorScheme::onSurfaceVariant));
    label_->setText(label());
  });
  column->addWidget(label_);
  value_->setObjectName(QStringLiteral("valueTileValue"));
  value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  bindFont(*value_, TextRole::titleMedium, QFont::Bold);
  bindTextColor(*value_, &ColorScheme::onSurface);
  column->addWidget(value_);
  // Takes up spare height, so the contents stay at the top of a taller tile.
  column->addStretch();
}

void ValueTile::setValue(const QString& value) { value_->setText(value); }

QString ValueTile::value() const { return value_->text(); }
