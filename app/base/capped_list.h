#pragma once

#include <QList>
#include <memory>
#include <mutex>

#include "base/record.h"

// A list with a maximum length (0 = unlimited) that drops its oldest items. Adding returns a
// new list; a published list is never changed, so readers never see later additions or drops.
// Two capped lists are equal only when they are the same list (copies share it).
//
// The items sit in full chunks that successive lists share, and a last partial chunk of each
// list's own, so adding copies at most one chunk whatever the maximum: a stream of additions to
// a long list makes only small, short-lived copies.
template <typename T>
class CappedList {
 public:
  explicit CappedList(qsizetype maxLength = 0, QList<T> initial = {})
      : maxLength_(maxLength), node_(std::make_shared<const Node>(withAdded(Node(), initial))) {}

  qsizetype maxLength() const { return maxLength_; }
  qsizetype size() const { return node_->size; }
  bool isEmpty() const { return node_->size == 0; }
  const T& at(qsizetype index) const { return node_->at(index); }
  const T& last() const { return node_->at(node_->size - 1); }
  // All items, oldest first: made once per list, when first asked for.
  const QList<T>& items() const {
    std::call_once(node_->itemsMade, [this] {
      node_->items.reserve(node_->size);
      for (qsizetype i = 0; i < node_->size; ++i) node_->items.append(node_->at(i));
    });
    return node_->items;
  }

  [[nodiscard]] CappedList added(T item) const {
    Node next = node_->copy();
    next.append(std::move(item));
    return CappedList(maxLength_, trimmed(std::move(next)));
  }

  [[nodiscard]] CappedList addedAll(const QList<T>& items) const {
    return CappedList(maxLength_, withAdded(node_->copy(), items));
  }

  // A new list with the same maximum and items.
  [[nodiscard]] CappedList copy() const { return CappedList(maxLength_, node_->copy()); }

  friend bool operator==(const CappedList& a, const CappedList& b) { return a.node_ == b.node_; }
  friend size_t qHash(const CappedList& list, size_t seed = 0) {
    return qHash(quintptr(list.node_.get()), seed);
  }

  QString textForm() const {
    QString out = QStringLiteral("CappedList(maxLength: ") + QString::number(maxLength_) +
                  QStringLiteral(", items: ");
    qv::appendText(out, items());
    return out + u')';
  }

 private:
  static constexpr qsizetype kChunk = 32;

  struct Node {
    // Full chunks of kChunk items; the first may have its oldest `skipped` items dropped.
    QList<std::shared_ptr<const QList<T>>> chunks;
    QList<T> tail;
    qsizetype skipped = 0;
    qsizetype size = 0;
    mutable std::once_flag itemsMade;
    mutable QList<T> items;

    Node() = default;
    Node(Node&& other) noexcept
        : chunks(std::move(other.chunks)),
          tail(std::move(other.tail)),
          skipped(other.skipped),
          size(other.size) {}

    // The same items, sharing the full chunks. Every partial chunk is a block of one size, so the
    // allocator hands the freed ones out again.
    Node copy() const {
      Node next;
      next.chunks = chunks;
      next.tail.reserve(kChunk);
      next.tail.append(tail);
      next.skipped = skipped;
      next.size = size;
      return next;
    }

    const T& at(qsizetype index) const {
      const qsizetype position = index + skipped;
      const qsizetype chunk = position / kChunk;
      if (chunk < chunks.size()) return chunks.at(chunk)->at(position % kChunk);
      return tail.at(position - chunks.size() * kChunk);
    }

    void append(T item) {
      if (tail.isEmpty()) tail.reserve(kChunk);
      tail.append(std::move(item));
      ++size;
      if (tail.size() == kChunk)
        chunks.append(std::make_shared<const QList<T>>(std::exchange(tail, {})));
    }

    void dropOldest(qsizetype count) {
      size -= count;
      while (count > 0 && !chunks.isEmpty()) {
        const qsizetype dropped = std::min(count, kChunk - skipped);
        skipped += dropped;
        count -= dropped;
        if (skipped == kChunk) {
          chunks.removeFirst();
          skipped = 0;
        }
      }
      if (count > 0) tail.remove(0, count);
    }
  };

  CappedList(qsizetype maxLength, Node node)
      : maxLength_(maxLength), node_(std::make_shared<const Node>(std::move(node))) {}

  Node withAdded(Node node, const QList<T>& items) const {
    for (const T& item : items) node.append(item);
    return trimmed(std::move(node));
  }

  Node trimmed(Node node) const {
    if (maxLength_ > 0 && node.size > maxLength_) node.dropOldest(node.size - maxLength_);
    return node;
  }

  qsizetype maxLength_;
  std::shared_ptr<const Node> node_;
};
