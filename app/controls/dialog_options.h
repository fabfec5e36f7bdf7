#pragma once

#include <QImage>
#include <optional>

#include "controls/route_motion.h"

// How a dialog is shown: whether a tap on the barrier dismisses it, whether the background is
// blurred, how it comes in when it has an entrance of its own (else as every dialog), and whether
// it keeps its top edge while its content grows and shrinks (a form whose messages come and go)
// instead of moving to stay centred, and whether only its own actions close it.
struct DialogOptions {
  bool barrierDismissible = true;
  bool blurBackground = true;
  std::optional<RouteMotion> motion;
  // Neither the barrier, a back (Escape, the back key) nor a close of every route of its layer
  // dismisses a mandatory dialog: it ends with a value of its own actions, or with its owner.
  bool mandatory = false;
  bool keepsTop = false;
  // The window below, pictured a turn earlier (OverlayHost::pictureBelowDialogs): a dialog
  // whose content took a turn to build opens without picturing it again in the same turn.
  QImage pictureBelow = {};

  // A form's dialog: it keeps its top edge.
  static DialogOptions keepingTop() {
    DialogOptions options;
    options.keepsTop = true;
    return options;
  }
};
