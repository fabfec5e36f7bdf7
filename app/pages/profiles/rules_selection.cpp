/*
 * Keeps the ticked rules in a provider as a set of ids written as text, converting to and from
 * numbers at the edges. No copy is held here, so listeners of the same key see each change.
 */
#include "pages/profiles/rules_selection.h"

#include "model/page_providers.h"
#include "state/provider_container.h"

RulesSelection::RulesSelection(ProviderContainer& container, QString key)
    : container_(container), key_(std::move(key)) {}

QSet<qint64> RulesSelection::selected() const {
  QSet<qint64> ids;
  for (const QString& id : container_.read(selectedItemsProvider(key_)))
    ids.insert(id.toLongLong());
  return ids;
}

void RulesSelection::toggle(qint64 id) {
  const QString member = QString::number(id);
  container_.notifier(selectedItemsProvider(key_)).updateSelectedItems([&](QSet<QString> set) {
    // remove reports whether the id was there; only when it was not is it added.
    if (!set.remove(member)) set.insert(member);
    return set;
  });
}

void RulesSelection::toggleSelectAll(const QList<Rule>& rules) {
  QSet<QString> all;
  for (const Rule& rule : rules) all.insert(QString::number(rule.id));
  // With rules 1, 2 and 3 and only 1 ticked, all three become ticked; a second call clears them.
  // An empty rule list clears the selection too, since every set contains the empty one.
  container_.notifier(selectedItemsProvider(key_))
      .updateSelectedItems(
          [&](const QSet<QString>& set) { return set.contains(all) ? QSet<QString>() : all; });
}

void RulesSelection::clear() {
  container_.notifier(selectedItemsProvider(key_)).setState(QSet<QString>());
}

bool RulesSelection::allowBack() {
  if (isEmpty()) return true;
  clear();
  return false;
}
