/*
 * Stores the selection in the container under a key of its own, so two instances do not mix their
 * items. Writes go to the provider's notifier, and onChange is run by the subscription, not by
 * toggle() or replace().
 */
#include "controls/editor_selection.h"

#include "core/request_id.h"
#include "model/page_providers.h"
#include "state/provider_container.h"

EditorSelection::EditorSelection(ProviderContainer& container, std::function<void()> onChange)
    : container_(container), key_(makeRequestIdSuffix()) {
  // The key must exist before this call, because it picks the member to listen to.
  listening_ = container_.listen(
      selectedItemsProvider(key_),
      [onChange = std::move(onChange)](const QSet<QString>&, const QSet<QString>&) {
        if (onChange) onChange();
      });
}

QSet<QString> EditorSelection::items() const {
  return container_.read(selectedItemsProvider(key_));
}

void EditorSelection::toggle(const QString& item) {
  container_.notifier(selectedItemsProvider(key_))
      .updateSelectedItems([&item](const QSet<QString>& current) {
        QSet<QString> next = current;
        // remove() returns false when the item was absent, and only then is it inserted.
        if (!next.remove(item)) next.insert(item);
        return next;
      });
}

void EditorSelection::replace(const QSet<QString>& items) {
  container_.notifier(selectedItemsProvider(key_)).setState(items);
}
