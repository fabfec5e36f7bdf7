#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "model/script.h"
#include "profiles/script_label_check.h"
#include "profiles/script_save_outcome.h"

class ProviderContainer;

// The scripts: rows through scriptsProvider, texts in one file per script.
class ScriptStore {
 public:
  using PathForId = std::function<QString(qint64)>;

  static const QString kNewScriptText;

  ScriptStore(ProviderContainer& container, PathForId pathForId)
      : container_(container), pathForId_(std::move(pathForId)) {}

  static Script newScript(const QString& label);
  bool scriptLabelExists(const QString& label) const;
  // A script may keep its stored label; any other label must be free and not empty.
  ScriptLabelCheck checkLabel(const QString& label,
                              const std::optional<QString>& storedLabel) const;
  // Checks the label first, then writes the text to the file and then the row; a refused label
  // or a failed file write changes nothing.
  QCoro::Task<ScriptSaveOutcome> saveScript(std::optional<Script> script, QString label,
                                            QString text);
  // Deletes the row and the file; a subscription profile that applies the script goes back to
  // the standard override. True when it did.
  bool deleteScript(qint64 id);

 private:
  ProviderContainer& container_;
  PathForId pathForId_;
};
