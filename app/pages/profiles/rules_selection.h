#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "model/rule.h"

class ProviderContainer;

// The rules page's own selection of rule ids, under a key made once per page.
class RulesSelection {
 public:
  RulesSelection(ProviderContainer& container, QString key);

  const QString& key() const { return key_; }
  QSet<qint64> selected() const;
  bool isEmpty() const { return selected().isEmpty(); }
  void toggle(qint64 id);
  // Every rule, or none when every rule is selected already.
  void toggleSelectAll(const QList<Rule>& rules);
  void clear();
  // A back request: a selection is cleared and the page stays (false); otherwise true.
  bool allowBack();

 private:
  ProviderContainer& container_;
  QString key_;
};
