#pragma once

#include <optional>

#include "controls/dialog_frame.h"

class ProviderContainer;

// The login screen's theme colour dialog: a swatch for no colour of the user's own, then one per
// colour of the theme settings. A tap closes with the colour chosen as a qint64 (-1 for none);
// "Cancel" closes without a value.
class LoginColorDialog : public DialogFrame {
  Q_OBJECT

 public:
  static constexpr qint64 noColor = -1;

  LoginColorDialog(ProviderContainer& container, bool wide);
};
