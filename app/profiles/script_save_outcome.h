#pragma once

#include <QString>
#include <optional>

#include "model/script.h"
#include "profiles/script_label_check.h"

// The result of a script save: the stored script, or why nothing was written.
struct ScriptSaveOutcome {
  std::optional<Script> saved;
  ScriptLabelCheck label = ScriptLabelCheck::accepted;
  QString writeError;  // the file could not be written
};
