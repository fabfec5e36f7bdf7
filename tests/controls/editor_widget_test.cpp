/*
 * Drives the list and map editor pages and the colour dialog through real mouse and key events, on
 * the window and navigator supplied by OverlayFixture. A test opens a page or dialog, hands its
 * pending task to collect, and goes on acting as the user while the shared Outcome waits to be
 * filled. Pages and dialogs open and close through the event loop, so checks that follow an action
 * mostly wait for a condition first. The value a closed page or dialog hands back is then compared
 * with what was shown or edited.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "controls/color_wheel_picker.h"
#include "controls/editor_list_model.h"
#include "controls/list_editor_page.h"
#include "controls/map_editor_page.h"
#include "controls/palette_color_dialog.h"
#include "overlay_fixture.h"
#include "test_support.h"

namespace {

// `done` is kept apart from `value` because a task may finish with no value; an empty `value`
// alone would not tell that from a task still waiting.
struct Outcome {
  std::optional<QVariant> value;
  bool done = false;
};

// Both parameters are taken by value, so the coroutine's frame owns the task and a share of the
// outcome while suspended, even if the test has let go of its own. The value is written before
// `done`, so whoever sees `done` can read it.
QCoro::Task<> collectInto(QCoro::Task<std::optional<QVariant>> task,
                          std::shared_ptr<Outcome> into) {
  into->value = co_await std::move(task);
  into->done = true;
}

// A QCoro task starts at once and goes on after its Task object is dropped, so the unused return
// value does not cancel the wait.
std::shared_ptr<Outcome> collect(QCoro::Task<std::optional<QVariant>> task) {
  auto into = std::make_shared<Outcome>();
  collectInto(std::move(task), into);
  return into;
}

// Finds a button by object name or by label. isVisible also needs its parents to be shown, so a
// button on a hidden bar yields null, which the tests use to check that an action is not offered.
QPushButton* visibleButton(QWidget* root, const QString& name) {
  for (QPushButton* button : root->findChildren<QPushButton*>())
    if ((button->objectName() == name || button->text() == name) && button->isVisible())
      return button;
  return nullptr;
}

// Scrolls first, since a row out of view has a rectangle outside the viewport and the click would
// miss it. The viewport, not the list itself, receives an item view's mouse events.
void clickRow(QListView* list, int row) {
  list->scrollTo(list->model()->index(row, 0));
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() - QPoint(40, 0));
}

}  // namespace

TEST(ListEditorPage, BackFirstClearsTheSelectionThenHandsBackTheList) {
  OverlayFixture f;
  auto* page = new ListEditorPage("Nameserver", {"8.8.8.8", "1.1.1.1"}, *f.navigator, f.container);
  const auto result = collect(f.navigator->pushPage(page));
  spinFor(5ms);
  ASSERT_TRUE(visibleButton(page, "addEntry"));
  EXPECT_EQ(visibleButton(page, "selectAll"), nullptr);
  const QRect mark = page->list()->visualRect(page->list()->model()->index(1, 0));
  // A click 20 pixels from the right edge hits the row's selection mark, so it selects the entry
  // instead of opening it for editing.
  QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {},
                    QPoint(mark.right() - 20, mark.center().y()));
  ASSERT_TRUE(waitUntil([&] { return visibleButton(page, "selectAll") != nullptr; }));
  EXPECT_EQ(page->state().selection().items(), QSet<QString>({"1.1.1.1"}));

  f.pressEscape();
  ASSERT_TRUE(waitUntil([&] { return visibleButton(page, "addEntry") != nullptr; }));
  // The first Escape was used up by the selection, so the page must still be open.
  EXPECT_FALSE(result->done);
  // Qt counts the destination before the row is taken out: 2 means behind the second row, while 1
  // would mean staying in place.
  ASSERT_TRUE(page->list()->model()->moveRow({}, 0, {}, 2));
  f.pressEscape();
  ASSERT_TRUE(waitUntil([&] { return result->done; }));
  ASSERT_TRUE(result->value);
  EXPECT_EQ(result->value->toStringList(), QStringList({"1.1.1.1", "8.8.8.8"}));
}

TEST(ListEditorPage, AddingAnExistingValueIsRefused) {
  OverlayFixture f;
  auto* page = new ListEditorPage("Fallback", {}, *f.navigator, f.container);
  const auto result = collect(f.navigator->pushPage(page));
  EXPECT_TRUE(page->findChild<QLabel*>("emptyState")->isVisible());
  QTest::mouseClick(visibleButton(page, "addEntry"), Qt::LeftButton);
  auto* field = f.topContent()->findChild<QPlainTextEdit*>();
  QTest::keyClicks(field, "tls://1.1.1.1");
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return page->state().items().size() == 1; }));
  // The dialog's route closes on a later turn of the event loop.
  ASSERT_TRUE(waitUntil(
      [&] { return f.overlays->routeCount() == 0 && visibleButton(page, "addEntry") != nullptr; }));
  QTest::mouseClick(visibleButton(page, "addEntry"), Qt::LeftButton);
  // The second dialog has its own field, so the earlier pointer must not be used again.
  field = f.topContent()->findChild<QPlainTextEdit*>();
  QTest::keyClicks(field, "tls://1.1.1.1");
  QTest::keyClick(field, Qt::Key_Return);
  auto* error = f.topContent()->findChild<QLabel*>("fieldError");
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(error->text(), "Current Value already exists");
  // The refused entry leaves the list at one item.
  EXPECT_EQ(page->state().items(), QStringList({"tls://1.1.1.1"}));
}

TEST(MapEditorPage, ReadOnlyShowsNoActionsIgnoresTapsAndDropsAndReturnsItsMap) {
  OverlayFixture f;
  const OrderedMap<QString> hosts{{"a.test", "10.0.0.1"}, {"b.test", "10.0.0.2"}};
  auto* page = new MapEditorPage("Hosts", hosts, true, *f.navigator, f.container);
  const auto result = collect(f.navigator->pushPage(page));
  spinFor(5ms);
  EXPECT_EQ(visibleButton(page, "addEntry"), nullptr);
  clickRow(page->list(), 0);
  // Nothing is expected to happen, so there is no condition to wait for; a fixed time gives an
  // edit dialog the chance to appear.
  spinFor(10ms);
  // The pushed page itself does not count as an overlay route, so 0 means that no dialog is open.
  EXPECT_EQ(f.overlays->routeCount(), 0) << "no edit dialog";
  EXPECT_FALSE(page->list()->model()->moveRow({}, 0, {}, 2));
  f.pressEscape();
  ASSERT_TRUE(waitUntil([&] { return result->done; }));
  EXPECT_EQ(result->value->value<OrderedMap<QString>>(), hosts);
}

TEST(PaletteColorDialog, PickedColourIsOpaqueAndLabelledInHex) {
  OverlayFixture f;
  auto* dialog = new PaletteColorDialog;
  const auto result = collect(f.overlays->openDialog(dialog, &f.window));
  auto* label = dialog->findChild<QPushButton*>("colorLabel");
  EXPECT_EQ(label->text(), "#000000");
  ColorWheelPicker* wheel = dialog->wheel();
  const auto g = ColorWheelModel::geometry(QSizeF(wheel->size()));
  // One unit inside the square's corner. Rounded to whole pixels the colour is only close to pure
  // red, so the checks below ask for the format and a change, not an exact value.
  const QPoint topRight = (g.centre + QPointF(g.halfSide - 1, -g.halfSide + 1)).toPoint();
  QTest::mousePress(wheel, Qt::LeftButton, {}, g.centre.toPoint());
  QTest::mouseMove(wheel, topRight);
  // Built by hand so that the move states the left button as held, as a move within a drag does.
  QMouseEvent move(QEvent::MouseMove, QPointF(topRight), wheel->mapToGlobal(QPointF(topRight)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(wheel, &move);
  QTest::mouseRelease(wheel, Qt::LeftButton, {}, topRight);
  EXPECT_TRUE(QRegularExpression("^#[0-9A-F]{6}$").match(label->text()).hasMatch());
  EXPECT_NE(label->text(), "#000000");
  // Copied before Confirm closes the dialog, to compare with the returned colour afterwards.
  const QString shown = label->text();
  QTest::mouseClick(visibleButton(dialog, "Confirm"), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return result->done; }));
  ASSERT_TRUE(result->value);
  const uint argb = result->value->toUInt();
  EXPECT_EQ(qAlpha(argb), 255);
  EXPECT_EQ(ColorWheelModel::hexLabel(argb), shown);
}
