#include "pages/proxy/group_selector_sheet.h"

#include <QListWidget>
#include <QVBoxLayout>

GroupSelectorSheet::GroupSelectorSheet(const QList<QString>& names,
                                       const std::optional<QString>& current, QWidget* parent)
    : QWidget(parent), chips_(new QListWidget(this)) {
  setObjectName(QStringLiteral("groupSelectorSheet"));
  chips_->setObjectName(QStringLiteral("groupChips"));
  chips_->setFlow(QListView::LeftToRight);
  chips_->setWrapping(true);
  chips_->setResizeMode(QListView::Adjust);
  chips_->setSpacing(4);
  chips_->setFrameShape(QFrame::NoFrame);
  chips_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const QString& name : names) {
    auto* chip = new QListWidgetItem(name, chips_);
    chip->setSelected(current == name);
  }
  connect(chips_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit chosen(item->text()); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addWidget(chips_);
}
