#pragma once

#include "base/ordered_map.h"
#include "controls/editor_page.h"
#include "controls/map_editor_state.h"

class ProviderContainer;

// Edits a map of texts away from the settings page; going back hands the edited map
// (OrderedMap<QString>) back as the page's result. A read-only editor only shows the entries.
class MapEditorPage : public EditorPage {
  Q_OBJECT

 public:
  MapEditorPage(UiText title, const OrderedMap<QString>& entries, bool readOnly,
                Navigator& navigator, ProviderContainer& container, QWidget* parent = nullptr);

  const MapEditorState& state() const { return state_; }
  // Shows each key and value through the builders (a read-only editor's masked entries).
  void setEntryTexts(std::function<QString(const QString&)> keyText,
                     std::function<QString(const QString&)> valueText) {
    state_.setEntryTexts(std::move(keyText), std::move(valueText));
  }

 protected:
  QCoro::Task<> editRow(std::optional<int> row) override;

 private:
  MapEditorState state_;
};
