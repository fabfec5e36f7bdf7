/*
 * Builds a scrolling column of radio rows, one for each option, and closes the surrounding route
 * with the index of the tapped row. The scroll area asks for the full height of the list, while a
 * small minimum lets a low window squeeze it. The current row is remembered during construction so
 * that showEvent() can scroll to it.
 */
#include "controls/options_dialog.h"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/list_item.h"
#include "controls/overlay_route.h"

namespace {

constexpr QMargins contentPadding{8, 16, 8, 16};
// Below this the list scrolls rather than shrinking further.
constexpr int minimumListHeight = 168;

// Asks for the whole list's height, so the dialog grows as far as the window lets it and the
// list scrolls only beyond that.
class WholeListArea : public QScrollArea {
 public:
  QSize sizeHint() const override {
    QSize hint = QScrollArea::sizeHint();
    if (widget()) hint.setHeight(widget()->sizeHint().height() + 2 * frameWidth());
    return hint;
  }
};

}  // namespace

OptionsDialog::OptionsDialog(UiText title, const QList<UiText>& options, int current)
    : DialogFrame(std::move(title)), scroll_(new WholeListArea) {
  auto* list = new QWidget;
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (int index = 0; index < options.size(); ++index) {
    ListItem::Settings row;
    row.title = options.at(index);
    row.padding = QMargins(12, 0, 16, 0);
    row.horizontalTitleGap = 8;
    row.minVerticalPadding = 12;
    row.delegate =
        RadioDelegate{index == current, [this, index] { OverlayRoute::close(this, index); }};
    auto* item = new ListItem(row, nullptr, list);
    layout->addWidget(item);
    // A current index outside the list, such as -1 for a value not found, selects no row and
    // leaves this null, so nothing is scrolled.
    if (index == current) currentRow_ = item;
  }
  // Takes up spare height, so that a few rows stay together at the top.
  layout->addStretch(1);
  scroll_->setWidget(list);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A list 300 high may shrink to 168, while one 96 high keeps its 96 and never needs to scroll.
  scroll_->setMinimumHeight(std::min(list->sizeHint().height(), minimumListHeight));
  setContent(scroll_, contentPadding);
}

void OptionsDialog::showEvent(QShowEvent* event) {
  DialogFrame::showEvent(event);
  if (!currentRow_) return;
  // Waits for the event loop, so that pending layout work can give the rows their positions first.
  QTimer::singleShot(0, this, [this] {
    if (currentRow_) scroll_->ensureWidgetVisible(currentRow_, 0, 0);
  });
}
