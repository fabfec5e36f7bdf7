#pragma once

#include <optional>

#include "model/script.h"
#include "state/provider_list_model.h"

// The stored scripts as rows: the label, and whether the script is the applied one.
class ScriptListModel : public ProviderListModel<Script, qint64> {
  Q_OBJECT

 public:
  explicit ScriptListModel(ProviderContainer& container, QObject* parent = nullptr);

  void setApplied(std::optional<qint64> id);

 private:
  std::optional<qint64> applied_;
};
