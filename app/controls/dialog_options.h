#pragma once

// How a dialog is shown: whether a tap on the barrier dismisses it and whether the background
// is blurred.
struct DialogOptions {
  bool barrierDismissible = true;
  bool blurBackground = true;
};
