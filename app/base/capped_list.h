#pragma once

#include <QList>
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

  [[nodiscard]] CappedList added(T item) const {
    QList<T> next = *items_;
    next.append(std::move(item));
    return CappedList(maxLength_, std::move(next));
  }

  [[nodiscard]] CappedList addedAll(const QList<T>& items) const {
    QList<T> next = *items_;
    next.append(items);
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
