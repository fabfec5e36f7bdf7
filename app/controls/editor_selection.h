#pragma once

#include <QSet>
#include <QString>
#include <functional>

#include "state/subscription.h"

class ProviderContainer;

// The selection of one editor page, kept in its own member of selectedItemsProvider under a key
// made once per page. It listens to its member, so the member lives as long as the page.
class EditorSelection {
 public:
  EditorSelection(ProviderContainer& container, std::function<void()> onChange);

  const QString& key() const { return key_; }
  QSet<QString> items() const;
  bool contains(const QString& item) const { return items().contains(item); }
  bool isEmpty() const { return items().isEmpty(); }

  void toggle(const QString& item);
  void replace(const QSet<QString>& items);
  void clear() { replace({}); }

 private:
  ProviderContainer& container_;
  const QString key_;
  Subscription listening_;
};
