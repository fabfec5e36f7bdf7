/*
 * Lays out one chip per group name in a wrapping layout inside a vertically scrolling area, and
 * emits chosen() with the name when a chip's callback runs. Both size methods ask that wrapping
 * layout for its height, so the hint follows how the chips break into lines.
 */
#include "pages/proxy/group_selector_sheet.h"

#include "controls/group_tab_chip.h"
#include "controls/wrap_layout.h"

namespace {

constexpr int kPadding = 16;
constexpr int kSpacing = 8;

}  // namespace

GroupSelectorSheet::GroupSelectorSheet(const QList<QString>& names,
                                       const std::optional<QString>& current, QWidget* parent)
    : QScrollArea(parent) {
  setObjectName(QStringLiteral("groupSelectorSheet"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  auto* wrap = new QWidget;
  wrap->setObjectName(QStringLiteral("groupChips"));
  auto* layout = new WrapLayout(kSpacing, kSpacing, wrap);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  for (const QString& name : names) {
    // Without a current group no chip is selected. The name is captured by value because the
    // callback outlives the loop.
    auto* chip = new GroupTabChip(name, current == name, [this, name] { emit chosen(name); });
    chip->setObjectName(QStringLiteral("groupChip"));
    layout->addWidget(chip);
    chips_.append(chip);
  }
  setWidget(wrap);
  // The sheet's surface shows through.
  viewport()->setAutoFillBackground(false);
  wrap->setAutoFillBackground(false);
}

int GroupSelectorSheet::heightForWidth(int width) const {
  return widget()->layout()->heightForWidth(width);
}

QSize GroupSelectorSheet::sizeHint() const {
  const int width = QScrollArea::sizeHint().width();
  // The height is taken at the wider of the hint and the present width: with a hint of 300 and a
  // widget 400 wide, the chips are measured at 400.
  return {width, heightForWidth(qMax(width, this->width()))};
}
