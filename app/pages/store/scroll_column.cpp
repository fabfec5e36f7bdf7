/*
 * Wraps a column in a widget that turns spare width into equal side margins, and puts that into a
 * scroll area.
 */
#include "pages/store/scroll_column.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Holds the column at its full width up to the maximum, with equal room on both sides.
class CentredColumn : public QWidget {
 public:
  CentredColumn(QWidget* column, int maxWidth) : maxWidth_(maxWidth) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(column);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // A width of 1000 with a maximum of 600 gives 200 on each side; a narrower one gives 0.
    const int side = qMax(0, (event->size().width() - maxWidth_) / 2);
    layout()->setContentsMargins(side, 0, side, 0);
  }

 private:
  const int maxWidth_;
};

}  // namespace

QScrollArea* makeScrollColumn(QWidget* column, int maxWidth, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  // Makes the wrapper follow the viewport's width, on which its margins depend.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area owns the wrapper, whose layout makes the column its child.
  scroll->setWidget(new CentredColumn(column, maxWidth));
  return scroll;
}
