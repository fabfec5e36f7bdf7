#include "controls/toolbar_controls.h"

#include <QAbstractButton>
#include <QToolButton>

#include "controls/look_follower.h"

void makeToolbarTonalButton(QAbstractButton& button) {
  button.setStyleSheet(QStringLiteral("padding: 2px 8px;"));
}

void makeToolbarIconButton(QToolButton& button) {
  button.setStyleSheet(QStringLiteral("padding: 0px 4px;"));
  followLook(button, [&button](const Look& look) {
    const int side = look.scaled(40);
    button.setIconSize(QSize(side, side));
  });
}

void setInteractionEnabled(QWidget& widget, bool enabled) {
  widget.setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}
