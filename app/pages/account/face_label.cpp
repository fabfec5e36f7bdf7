/*
 * Builds a label whose font is worked out from the look, so that its size can follow the text
 * scale.
 */
#include "pages/account/face_label.h"

#include <QLabel>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"

QLabel* faceLabel(UiText text, int pixelSize, QFont::Weight weight, qreal spacing,
                  QWidget* parent) {
  auto* label = new QLabel(parent);
  bindText(*label, std::move(text));
  followLook(*label, [label, pixelSize, weight, spacing](const Look& look) {
    // Keeps the label's font family. The size comes from the given pixelSize, not from the current
    // font, so scales do not add up: 16 at scale 1.25 gives 20.
    QFont font = label->font();
    font.setPixelSize(qRound(pixelSize * look.textScale));
    font.setWeight(weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    label->setFont(font);
  });
  bindTextColor(*label, &ColorScheme::onPrimary);
  // Inside a button a label would draw in the button's text role.
  label->setForegroundRole(QPalette::WindowText);
  // Clicks go through to the widget below, so a label on a button does not swallow them.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}
