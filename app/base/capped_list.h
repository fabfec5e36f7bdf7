#pragma once

#include <QList>
#include <algorithm>
#include <memory>

#include "base/record.h"

// A list with a maximum length (0 = unlimited) that drops its oldest items. Adding returns a
// new list; a published list is never changed, so readers never see later additions or drops.
// Two capped lists are equal only when they are the same list (copies share it).
template <typename T>
class CappedList {
 public:
  explicit CappedList(qsizetype maxLength = 0, QList<T> initial = {})
      : maxLength_(maxLength),
        items_(std::make_shared<const QList<T>>(trimmed(std::move(initial)))) {}

  qsizetype maxLength() const { return maxLength_; }
  const QList<T>& items() const { return *items_; }
  qsizetype size() const { return items_->size(); }
  bool isEmpty() const { return items_->isEmpty(); }

  [[nodiscard]] CappedList added(T item) const { return addedAll(QList<T>{std::move(item)}); }

  // One new list for the whole batch: only the items that stay are copied, once.
  [[nodiscard]] CappedList addedAll(const QList<T>& items) const {
    const qsizetype total = items_->size() + items.size();
    const qsizetype kept = maxLength_ > 0 ? std::min(total, maxLength_) : total;
    const qsizetype fromNew = std::min(kept, items.size());
    QList<T> next;
    next.reserve(kept);
    for (auto it = items_->cend() - (kept - fromNew); it != items_->cend(); ++it) next.append(*it);
    for (auto it = items.cend() - fromNew; it != items.cend(); ++it) next.append(*it);
    return CappedList(maxLength_, std::move(next));
  }

  // A new list with the same maximum and items.
  [[nodiscard]] CappedList copy() const { return CappedList(maxLength_, *items_); }

  friend bool operator==(const CappedList& a, const CappedList& b) { return a.items_ == b.items_; }
  friend size_t qHash(const CappedList& list, size_t seed = 0) {
    return qHash(quintptr(list.items_.get()), seed);
  }

  QString textForm() const {
    QString out = QStringLiteral("CappedList(maxLength: ") + QString::number(maxLength_) +
                  QStringLiteral(", items: ");
    qv::appendText(out, *items_);
    return out + u')';
  }

 private:
  QList<T> trimmed(QList<T> items) const {
    if (maxLength_ > 0 && items.size() > maxLength_) items.remove(0, items.size() - maxLength_);
    return items;
  }

  qsizetype maxLength_;
  std::shared_ptr<const QList<T>> items_;
};
