#include "controls/toolbar_controls.h"

#include <QAbstractButton>
#include <QToolButton>

#include "controls/text_scaling.h"

void makeToolbarTonalButton(QAbstractButton& button) {
  button.setStyleSheet(QStringLiteral("padding: 2px 8px;"));
}

void makeToolbarIconButton(QToolButton& button, double textScale) {
  const int side = qRound(scaleByTextScale(40, textScale));
  button.setStyleSheet(QStringLiteral("padding: 0px 4px;"));
  button.setIconSize(QSize(side, side));
}

void setInteractionEnabled(QWidget& widget, bool enabled) {
  widget.setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}
