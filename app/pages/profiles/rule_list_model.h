#pragma once

#include <QSet>
#include <functional>

#include "model/rule.h"
#include "state/provider_list_model.h"

// The added rules as rows, with each row's selection; a drop of a dragged row goes to the
// reorder function (indices as the list view reports them), whose new list moves the row.
class RuleListModel : public ProviderListModel<Rule, qint64> {
  Q_OBJECT

 public:
  using Reorder = std::function<void(int from, int to)>;

  RuleListModel(ProviderContainer& container, Reorder reorder, QObject* parent = nullptr);

  void setSelected(const QSet<qint64>& ids);

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                const QModelIndex& destinationParent, int destinationChild) override;

 private:
  Reorder reorder_;
  QSet<qint64> selected_;
};
