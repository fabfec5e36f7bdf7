/*
 * Wraps a padded label in a tappable card and passes the tap callback on to the card base. The
 * chip itself carries the accessible name and the selected state.
 */
#include "controls/group_tab_chip.h"

#include "controls/emoji_text.h"
#include "controls/look_bindings.h"

namespace {

// Group names often carry flag emoji.
QLabel* chipLabel(const QString& text) {
  auto* label = new EmojiText(text);
  bindFont(*label, TextRole::bodyMedium);
  label->setContentsMargins(12, 12, 12, 12);
  return label;
}

}  // namespace

GroupTabChip::GroupTabChip(const QString& label, bool selected, std::function<void()> onTap,
                           QWidget* parent)
    : CommonCard(chipLabel(label), Options{}, std::move(onTap), parent) {
  setAccessibleName(label);
  setSelected(selected);
}
