// A map from text keys that keeps its entries in insertion order (for JSON and the text form)
// while equality and hash ignore the order. Copies share their data until one is changed.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <initializer_list>
#include <utility>

template <typename V>
class OrderedMap {
 public:
  using Entry = std::pair<QString, V>;
  using const_iterator = typename QList<Entry>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) insert(entry.first, entry.second);
  }

  // A new key goes last; an existing key keeps its place and takes the new value.
  void insert(const QString& key, V value) {
    if (const auto it = index_.constFind(key); it != index_.cend()) {
      entries_[*it].second = std::move(value);
      return;
    }
    index_.insert(key, entries_.size());
    entries_.append(Entry{key, std::move(value)});
  }

  bool remove(const QString& key) {
    const auto it = index_.constFind(key);
    if (it == index_.cend()) return false;
    entries_.remove(*it);
    index_.clear();
    for (qsizetype i = 0; i < entries_.size(); ++i) index_.insert(entries_[i].first, i);
    return true;
  }

  const V* find(const QString& key) const {
    const auto it = index_.constFind(key);
    return it == index_.cend() ? nullptr : &entries_[*it].second;
  }
  bool contains(const QString& key) const { return index_.contains(key); }
  V value(const QString& key, const V& fallback = V()) const {
    const V* found = find(key);
    return found ? *found : fallback;
  }

  qsizetype size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }
  void reserve(qsizetype size) {
    entries_.reserve(size);
    index_.reserve(size);
  }
  const QList<Entry>& entries() const { return entries_; }
  const_iterator begin() const { return entries_.cbegin(); }
  const_iterator end() const { return entries_.cend(); }
  const_iterator keyValueBegin() const { return entries_.cbegin(); }
  const_iterator keyValueEnd() const { return entries_.cend(); }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
    if (a.size() != b.size()) return false;
    if (a.entries_.constData() == b.entries_.constData()) return true;
    for (const Entry& entry : a.entries_) {
      const V* other = b.find(entry.first);
      if (!other || !(*other == entry.second)) return false;
    }
    return true;
  }

 private:
  QList<Entry> entries_;
  QHash<QString, qsizetype> index_;
};
