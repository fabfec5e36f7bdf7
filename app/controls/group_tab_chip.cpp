#include "controls/group_tab_chip.h"

#include <QLabel>

#include "controls/text_style.h"

namespace {

QLabel* chipLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setFont(textStyle(TextRole::bodyMedium, label->font()).font);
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
