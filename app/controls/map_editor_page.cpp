/*
 * Connects the entries in state_ with the editor page and the key/value dialog. A row to edit, or
 * none to add one, goes through editRow(), and the confirmed pair is written back with store().
 */
#include "controls/map_editor_page.h"

#include <QPointer>

#include "controls/key_value_dialog.h"
#include "controls/navigator.h"
#include "l10n/message_catalogue.h"

MapEditorPage::MapEditorPage(UiText title, const OrderedMap<QString>& entries, bool readOnly,
                             Navigator& navigator, ProviderContainer& container, QWidget* parent)
    : EditorPage(std::move(title), navigator, parent),
      state_(container, entries, readOnly, [this] { changed(); }) {
  // The session is handed over here because state_ is constructed only after the base class.
  setSession(state_);
}

QCoro::Task<> MapEditorPage::editRow(std::optional<int> row) {
  // The page can be destroyed while the dialog is open, so after the await members are reached
  // only through this pointer, once it is checked.
  const QPointer<MapEditorPage> self(this);
  std::optional<MapEditorState::Entry> edited;
  if (row) edited = state_.entries().at(*row);
  std::optional<QString> editedKey;
  if (edited) editedKey = edited->key;
  const Field keyField{appMessages().key(), editedKey.value_or(QString()),
                       state_.duplicateCheck(editedKey)};
  const Field valueField{appMessages().value(), edited ? edited->value : QString(), {}};
  auto* dialog = new KeyValueDialog(edited ? UiText(&AppMessages::edit) : UiText(&AppMessages::add),
                                    keyField, valueField);
  QCoro::Task<std::optional<std::pair<QString, QString>>> asking =
      navigator().overlays().showDialog<std::pair<QString, QString>>(dialog, this);
  const std::optional<std::pair<QString, QString>> entry = co_await std::move(asking);
  if (!self || !entry) co_return;
  self->state_.store(editedKey, entry->first, entry->second);
}
