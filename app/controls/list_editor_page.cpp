/*
 * Connects the list state to the editor page as its session and edits rows through a dialog with a
 * single value field. The dialog's answer goes back into the state, which then reports the change
 * to the page.
 */
#include "controls/list_editor_page.h"

#include <QPointer>

#include "controls/key_value_dialog.h"
#include "controls/navigator.h"
#include "l10n/message_catalogue.h"

ListEditorPage::ListEditorPage(UiText title, const QStringList& items, Navigator& navigator,
                               ProviderContainer& container, QWidget* parent)
    : EditorPage(std::move(title), navigator, parent),
      state_(container, items, [this] { changed(); }) {
  setSession(state_);
}

QCoro::Task<> ListEditorPage::editRow(std::optional<int> row) {
  // The page may be destroyed while the dialog is open; the pointer is then null and the answer is
  // dropped.
  const QPointer<ListEditorPage> self(this);
  std::optional<QString> edited;
  // The row must be valid. Only its text is kept across the wait, and the store step finds the
  // item by it.
  if (row) edited = state_.items().at(*row);
  const Field field{appMessages().value(), edited.value_or(QString()),
                    state_.duplicateCheck(edited)};
  auto* dialog = new KeyValueDialog(edited ? UiText(&AppMessages::edit) : UiText(&AppMessages::add),
                                    std::nullopt, field);
  QCoro::Task<std::optional<QString>> asking =
      navigator().overlays().showDialog<QString>(dialog, this);
  const std::optional<QString> value = co_await std::move(asking);
  if (!self || !value) co_return;
  self->state_.store(edited, *value);
}
