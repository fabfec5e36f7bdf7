#pragma once

// A sheet that may take the whole height of the window instead of at most 9/16 of it.
struct SheetOptions {
  bool scrollControlled = false;
};
