/*
 * Gives toolbar buttons their compact look and lets a widget's mouse input be switched off.
 * Colours and icon sizes go through the look helpers, not fixed values.
 */
#include "controls/toolbar_controls.h"

#include <QAbstractButton>
#include <QToolButton>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"

void makeToolbarTonalButton(QAbstractButton& button) {
  bindStyleSheet(button,
                 QStringLiteral("QPushButton { background: {secondaryContainer}; color: "
                                "{onSecondaryContainer}; padding: 6px 16px; border-radius: 16px; "
                                "min-height: 20px; }"
                                "QPushButton:disabled { background: {onSurface/31}; color: "
                                "{onSurface/97}; }"));
}

void makeToolbarIconButton(QToolButton& button) {
  button.setStyleSheet(QStringLiteral("padding: 0px 4px;"));
  followLook(button, [&button](const Look& look) {
    // The icon side is 40 passed through the look's scaling, worked out anew on each call.
    const int side = look.scaled(40);
    button.setIconSize(QSize(side, side));
  });
}

void setInteractionEnabled(QWidget& widget, bool enabled) {
  // Blocks mouse events for the widget and its children only: it isn't disabled, so its colours
  // stay and the keyboard still reaches it.
  widget.setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}
