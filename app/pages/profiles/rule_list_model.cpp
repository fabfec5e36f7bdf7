/*
 * Feeds the list view with rule lines and check marks, and passes a dropped row on as a request
 * without touching its own rows.
 */
#include "pages/profiles/rule_list_model.h"

#include "model/setup_providers.h"

RuleListModel::RuleListModel(ProviderContainer& container, Reorder reorder, QObject* parent)
    : ProviderListModel<Rule, qint64>(
          container, globalRulesProvider, [](const Rule& rule) { return rule.id; },
          [this](const Rule& rule, int role) -> QVariant {
            switch (role) {
              case Qt::DisplayRole:
              case Qt::AccessibleTextRole:
                return rule.value;
              case Qt::CheckStateRole:
                return selected_.contains(rule.id) ? Qt::Checked : Qt::Unchecked;
              default:
                return {};
            }
          },
          parent),
      reorder_(std::move(reorder)) {}

void RuleListModel::setSelected(const QSet<qint64>& ids) {
  selected_ = ids;
  // Every row is announced because the old and new sets are not compared. An empty model is
  // skipped, as it has no first or last index.
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

Qt::ItemFlags RuleListModel::flags(const QModelIndex& index) const {
  // Only the space outside the rows accepts drops, so a rule lands between others and never on
  // one.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

bool RuleListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                             const QModelIndex& destinationParent, int destinationChild) {
  if (count != 1 || sourceParent.isValid() || destinationParent.isValid()) return false;
  // The destination may equal the row count: with 3 rows, 3 means behind the last.
  if (sourceRow < 0 || sourceRow >= rowCount() || destinationChild < 0 ||
      destinationChild > rowCount())
    return false;
  reorder_(sourceRow, destinationChild);
  return true;
}
