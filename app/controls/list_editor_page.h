#pragma once

#include <QStringList>

#include "controls/editor_page.h"
#include "controls/list_editor_state.h"

class ProviderContainer;

// Edits a list of texts away from the settings page; going back hands the edited list
// (QStringList) back as the page's result.
class ListEditorPage : public EditorPage {
  Q_OBJECT

 public:
  ListEditorPage(UiText title, const QStringList& items, Navigator& navigator,
                 ProviderContainer& container, QWidget* parent = nullptr);

  const ListEditorState& state() const { return state_; }

 protected:
  QCoro::Task<> editRow(std::optional<int> row) override;

 private:
  ListEditorState state_;
};
