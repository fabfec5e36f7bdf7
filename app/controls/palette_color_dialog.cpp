/*
 * Shows a colour wheel above a label with the colour's hex text. The wheel's signal stores each
 * pick in color_, which both the label and Confirm read, so what is returned is what was last
 * shown.
 */
#include "controls/palette_color_dialog.h"

#include <QColor>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/color_wheel_model.h"
#include "controls/color_wheel_picker.h"
#include "controls/overlay_route.h"

PaletteColorDialog::PaletteColorDialog()
    : DialogFrame(&AppMessages::palette),
      wheel_(new ColorWheelPicker(startColor)),
      label_(new QPushButton) {
  auto* content = new QWidget(this);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->setSpacing(24);
  layout->addWidget(wheel_, 0, Qt::AlignHCenter);
  layout->addWidget(label_, 0, Qt::AlignHCenter);
  wheel_->setParent(content);
  label_->setParent(content);
  label_->setObjectName(QStringLiteral("colorLabel"));
  // A button for its looks alone: no click is handled and the keyboard passes it by.
  label_->setFocusPolicy(Qt::NoFocus);
  setContent(content);
  connect(wheel_, &ColorWheelPicker::colorChanged, this, [this](QRgb color) {
    color_ = color;
    showColor();
  });
  connect(addAction(&AppMessages::cancel), &QPushButton::clicked, this, [this] {
    if (OverlayRoute* route = OverlayRoute::enclosing(this)) route->dismiss();
  });
  connect(addAction(&AppMessages::confirm), &QPushButton::clicked, this,
          [this] { OverlayRoute::close(this, static_cast<uint>(color_)); });
  // Fills the label for the start colour, before the wheel has reported any change.
  showColor();
}

void PaletteColorDialog::showColor() {
  const QColor color = QColor::fromRgba(color_);
  label_->setText(ColorWheelModel::hexLabel(color_));
  // HSL lightness decides the text colour: light grey C0C0C0 is about 0.75 and gets black, pure
  // red is 0.5 and gets white.
  const QColor text = color.lightnessF() > 0.55 ? Qt::black : Qt::white;
  label_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                                       " border-radius: 18px; padding: 8px 24px; }")
                            .arg(color.name(QColor::HexRgb), text.name(QColor::HexRgb)));
}
