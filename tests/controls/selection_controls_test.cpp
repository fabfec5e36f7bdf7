/*
 * Clicks a checkbox and a list row delegate with simulated mouse events and checks what they ask
 * of their owner. The checkbox and the delegate report through callbacks, and the tests record
 * those reports in lists. Tile tests share a fixture with a two-row model and a shown view; click
 * points come from the delegate's own static rectangles, so they follow layout changes.
 */
#include <gtest/gtest.h>

#include <QListView>
#include <QStandardItemModel>
#include <QTest>

#include "controls/selectable_list_tile.h"
#include "controls/selection_checkbox.h"
#include "controls/text_metrics.h"

namespace {

// The box stays false after the first click, so only the explicit setValue(true) makes the second
// click ask for false. A box built without a callback is inert: it keeps its value and takes no
// focus.
TEST(SelectionCheckbox, ShowsTheValueItIsGivenAndHandsTheOtherOne) {
  QList<bool> asked;
  SelectionCheckbox box(false, [&](bool value) { asked.append(value); });
  box.show();
  QTest::mouseClick(&box, Qt::LeftButton);
  EXPECT_EQ(asked, QList<bool>{true});
  EXPECT_FALSE(box.value()) << "the owner sets the value, not the tap";
  box.setValue(true);
  QTest::mouseClick(&box, Qt::LeftButton);
  EXPECT_EQ(asked, (QList<bool>{true, false}));
  EXPECT_FALSE(box.hasFocus()) << "never focused by a tap or on show";
  EXPECT_EQ(box.size(), QSize(24, 24));

  SelectionCheckbox inert(true);
  inert.show();
  QTest::mouseClick(&inert, Qt::LeftButton);
  EXPECT_TRUE(inert.isInert());
  EXPECT_TRUE(inert.value());
  EXPECT_EQ(inert.focusPolicy(), Qt::NoFocus);
}

struct TileFixture {
  TileFixture() {
    for (const char* title : {"DOMAIN-SUFFIX,example.com,DIRECT", "MATCH,Proxy"}) {
      auto* item = new QStandardItem(QString::fromLatin1(title));
      item->setData(Qt::Unchecked, Qt::CheckStateRole);
      model.appendRow(item);
    }
    SelectableListTile::Actions actions;
    actions.onCheckboxChanged = [this](const QModelIndex& index, bool selected) {
      toggled.append({index.row(), selected});
    };
    actions.onTap = [this](const QModelIndex& index) { tapped.append(index.row()); };
    view.setItemDelegate(new SelectableListTile(std::move(actions), &view));
    view.setModel(&model);
    view.resize(420, 300);
    view.show();
    // Lets the pending show and layout events run before a test asks for row rectangles.
    QCoreApplication::processEvents();
  }
  QRect row(int index) const { return view.visualRect(model.index(index, 0)); }
  void click(QPoint at) { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at); }

  // Declared before the view, so the view is destroyed first and never outlives its model.
  QStandardItemModel model;
  QListView view;
  QList<std::pair<int, bool>> toggled;
  QList<int> tapped;
};

TEST(SelectableListTile, TheCheckboxTogglesTheCardOpensAndTheGapDoesNothing) {
  TileFixture f;
  // With row 1 checked beforehand, the two clicks must hand over opposite values: true for row 0,
  // false for row 1.
  f.model.item(1)->setData(Qt::Checked, Qt::CheckStateRole);
  f.click(SelectableListTile::checkboxRect(f.row(0)).center());
  f.click(SelectableListTile::checkboxRect(f.row(1)).center());
  EXPECT_EQ(f.toggled, (QList<std::pair<int, bool>>{{0, true}, {1, false}}));
  EXPECT_TRUE(f.tapped.isEmpty());

  f.click(SelectableListTile::titleRect(f.row(1)).center());
  // The outer padding around the card belongs to no action.
  f.click(f.row(0).topLeft() + QPoint(4, 2));
  EXPECT_EQ(f.tapped, QList<int>{1});
  EXPECT_EQ(f.toggled.size(), 2);
}

TEST(SelectableListTile, RowsAreAtLeastTheBodyLinePlus32OnTheirPadding) {
  TileFixture f;
  const QRect row = f.row(0);
  const QRect card = SelectableListTile::cardRect(row);
  EXPECT_EQ(card, row.adjusted(16, 4, -16, -4));
  EXPECT_GE(card.height(), appTextMetrics().bodyMediumHeight() + 32);
  const QRect mark = SelectableListTile::checkboxRect(row);
  EXPECT_EQ(mark.size(), QSize(24, 24));
  // QRect::right() is left + width - 1, but the offset cancels between two right edges, leaving
  // the true 16 pixel gap.
  EXPECT_EQ(card.right() - mark.right(), 16) << "the checkbox trails inside the content padding";
  EXPECT_LE(SelectableListTile::titleRect(row).right(), mark.left());
}

}  // namespace
