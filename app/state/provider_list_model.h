#pragma once

#include <QAbstractListModel>
#include <functional>

#include "base/record.h"
#include "state/keyed_list_diff.h"
#include "state/provider_container.h"

// A list model over a provider of a list of T (a QList, a CappedList, or an asynchronous list,
// which shows no rows while it has none). Each new list reaches views as the row insertions,
// removals, moves and data changes that lead to it, matched by the key of each row; only a change
// of most rows, or a list with a repeated key, resets the model.
template <typename T, typename Key>
class ProviderListModel : public QAbstractListModel {
 public:
  using KeyOf = std::function<Key(const T&)>;
  using Data = std::function<QVariant(const T&, int role)>;

  template <typename P>
  ProviderListModel(ProviderContainer& container, const P& provider, KeyOf key, Data data,
                    QObject* parent = nullptr)
      : QAbstractListModel(parent), key_(std::move(key)), data_(std::move(data)) {
    items_ = itemsOf(container.read(provider));
    keys_ = keys(items_);
    subscription_ =
        container.listen(provider, [this](const auto&, const auto& next) { show(itemsOf(next)); });
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(items_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        !data_)
      return {};
    return data_(items_[index.row()], role);
  }

  const T& item(int row) const { return items_[row]; }
  const QList<T>& items() const { return items_; }

 private:
  template <typename V>
  static QList<T> itemsOf(const V& value) {
    if constexpr (std::is_same_v<V, QList<T>>)
      return value;
    else if constexpr (isAsyncValue<V>)
      return value.valueOr({});
    else
      return value.items();
  }

  QList<Key> keys(const QList<T>& items) const {
    QList<Key> keys;
    keys.reserve(items.size());
    for (const T& item : items) keys.append(key_(item));
    return keys;
  }

  void show(const QList<T>& next) {
    // Past this many signals, views redo less after one reset.
    const qsizetype maxEdits = std::max<qsizetype>(32, std::max(items_.size(), next.size()) / 4);
    QList<Key> nextKeys = keys(next);
    const auto edits = keyedListEdits(keys_, nextKeys, maxEdits);
    keys_ = std::move(nextKeys);
    if (!edits) {
      beginResetModel();
      items_ = next;
      endResetModel();
      return;
    }
    for (const RowEdit& edit : *edits) apply(edit, next);
    // The kept rows still hold their old values; tell views of the ones that changed.
    std::vector<std::pair<int, int>> changed;
    for (int row = 0; row < int(next.size()); ++row) {
      if (qv::valueEqual(items_[row], next[row])) continue;
      if (!changed.empty() && changed.back().second == row - 1)
        changed.back().second = row;
      else
        changed.push_back({row, row});
    }
    items_ = next;
    for (const auto& [first, last] : changed) emit dataChanged(index(first), index(last));
  }

  void apply(const RowEdit& edit, const QList<T>& next) {
    const int first = int(edit.first);
    switch (edit.kind) {
      case RowEdit::Kind::remove:
        beginRemoveRows({}, first, int(edit.first + edit.count - 1));
        items_.remove(edit.first, edit.count);
        endRemoveRows();
        break;
      case RowEdit::Kind::move:
        beginMoveRows({}, first, first, {}, int(edit.destination));
        items_.move(edit.first,
                    edit.destination > edit.first ? edit.destination - 1 : edit.destination);
        endMoveRows();
        break;
      case RowEdit::Kind::insert:
        beginInsertRows({}, first, int(edit.first + edit.count - 1));
        items_ = items_.first(edit.first) + next.sliced(edit.first, edit.count) +
                 items_.sliced(edit.first);
        endInsertRows();
        break;
    }
  }

  KeyOf key_;
  Data data_;
  QList<T> items_;
  QList<Key> keys_;            // of items_
  Subscription subscription_;  // declared last: it stops before the rows go
};
