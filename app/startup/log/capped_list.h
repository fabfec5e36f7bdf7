#pragma once

#include <QList>

#include "startup/log/record.h"

// A list with a maximum length (0 = unlimited) that drops its oldest items. Adding returns a
// new list; a published list is never changed, so readers never see later additions or drops.
template <typename T>
class CappedList {
 public:
  explicit CappedList(qsizetype maxLength = 0, QList<T> initial = {})
      : maxLength_(maxLength), items_(std::move(initial)) {
    trim();
  }

  qsizetype maxLength() const { return maxLength_; }
  const QList<T>& items() const { return items_; }
  qsizetype size() const { return items_.size(); }
  bool isEmpty() const { return items_.isEmpty(); }

  [[nodiscard]] CappedList added(T item) const {
    CappedList next = *this;
    next.items_.append(std::move(item));
    next.trim();
    return next;
  }

  [[nodiscard]] CappedList addedAll(const QList<T>& items) const {
    CappedList next = *this;
    next.items_.append(items);
    next.trim();
    return next;
  }

  QString textForm() const {
    QString out = QStringLiteral("CappedList(maxLength: ") + QString::number(maxLength_) +
                  QStringLiteral(", items: ");
    qv::appendText(out, items_);
    return out + u')';
  }

 private:
  void trim() {
    if (maxLength_ > 0 && items_.size() > maxLength_) items_.remove(0, items_.size() - maxLength_);
  }

  qsizetype maxLength_;
  QList<T> items_;
};
