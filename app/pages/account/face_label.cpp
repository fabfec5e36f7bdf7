#include "pages/account/face_label.h"

#include <QLabel>

#include "controls/theme.h"

QLabel* faceLabel(const QString& text, int pixelSize, QFont::Weight weight, qreal spacing,
                  QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(themeSchemeOf(*parent).onPrimary));
  label->setPalette(palette);
  // Inside a button a label would draw in the button's text role.
  label->setForegroundRole(QPalette::WindowText);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}
