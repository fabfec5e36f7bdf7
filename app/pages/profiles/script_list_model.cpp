/*
 * Answers view roles for the scripts in scriptsProvider; whether a row is applied comes from
 * applied_, held here and compared with the script's id.
 */
#include "pages/profiles/script_list_model.h"

#include "model/setup_providers.h"
#include "pages/profiles/script_card_delegate.h"

ScriptListModel::ScriptListModel(ProviderContainer& container, QObject* parent)
    : ProviderListModel<Script, qint64>(
          container, scriptsProvider, [](const Script& script) { return script.id; },
          [this](const Script& script, int role) -> QVariant {
            switch (role) {
              case Qt::DisplayRole:
              case Qt::AccessibleTextRole:
                return script.label;
              case ScriptCardDelegate::AppliedRole:
                return applied_ == script.id;
              default:
                return {};
            }
          },
          parent) {}

void ScriptListModel::setApplied(std::optional<qint64> id) {
  if (id == applied_) return;
  applied_ = id;
  // The mark may leave one row and reach another, so all rows are refreshed; an empty list has no
  // index to report.
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}
