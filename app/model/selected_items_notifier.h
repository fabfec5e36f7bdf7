#pragma once

#include <QSet>
#include <QString>

#include "model/keyed_notifier.h"

// The items selected on one page, keyed by the page's own text.
class SelectedItemsNotifier : public KeyedNotifier<QString, QSet<QString>> {
 public:
  using KeyedNotifier::KeyedNotifier;

  template <typename F>
  void updateSelectedItems(F&& change) {
    updateNotifierState(std::forward<F>(change));
  }
};
