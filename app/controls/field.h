#pragma once

#include <QString>

#include "controls/validator.h"

// One field of a key/value dialog: its label, its first text and its own check.
struct Field {
  QString label;
  QString value;
  Validator validator;
};
