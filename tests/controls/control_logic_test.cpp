/*
 * Checks the rules behind text forms, list and map editors, the colour wheel, overlays, messages
 * and the blur by calling the logic directly, with hardly a widget involved. Where a table of
 * cases drives an object, each case builds a new one, so no state carries over from the case
 * before. The editor states borrow a ProviderContainer, which is declared before them and so
 * outlives them. Toggled selections are read after a turn of the event loop, and the message queue
 * needs the loop to run for its timer, while the other checks read their results straight after
 * the call.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>

#include "controls/color_wheel_model.h"
#include "controls/gaussian_blur.h"
#include "controls/key_value_form.h"
#include "controls/list_editor_state.h"
#include "controls/map_editor_state.h"
#include "controls/message_queue.h"
#include "controls/overlay_placement.h"
#include "controls/password_rule.h"
#include "controls/reorder_target.h"
#include "controls/settings_section.h"
#include "controls/sheet_extent.h"
#include "controls/text_input_form.h"
#include "state/provider_container.h"
#include "test_support.h"

namespace {

// Builds a validator that rejects exactly one text. The lambda captures copies, so it can outlive
// the arguments. An absent text never equals `bad`, so it passes just like any other text.
Validator refuse(const QString& bad, const QString& message) {
  return [bad, message](const std::optional<QString>& text) -> std::optional<QString> {
    if (text == bad) return message;
    return std::nullopt;
  };
}

}  // namespace

// The offer is settled by the opening text and the reset text alone: 7 against 5 shows it, 5
// against 5 does not, and without a reset text there is nothing to offer.
TEST(TextInputForm, OffersResetOnlyWhenTheOpeningTextDiffersFromIt) {
  struct Case {
    QString value;
    std::optional<QString> reset;
    bool shown;
  };
  for (const Case& c : {Case{"5", "5", false}, Case{"7", "5", true}, Case{"5", std::nullopt, false},
                        Case{"", "", false}}) {
    TextInputForm form({c.value, c.reset, {}, false});
    EXPECT_EQ(form.showsReset(), c.shown) << c.value.toStdString();
    // In the 7 against 5 case this types the reset text itself, and the reset must still be
    // offered. Comparing the current text instead of the opening one would fail here.
    form.edit(c.reset.value_or("typed"));
    EXPECT_EQ(form.showsReset(), c.shown) << "typing does not change it";
  }
}

TEST(TextInputForm, ValidatesFromTheFirstEditAndSubmitsOnlyValidText) {
  TextInputForm form({"ok", {}, refuse("bad", "no"), false});
  EXPECT_EQ(form.error(), std::nullopt);
  form.edit("bad");
  EXPECT_EQ(form.error(), QString("no"));
  // A submit returns no text while the validator rejects the current one, so a caller can keep its
  // dialog open on an empty optional.
  EXPECT_EQ(form.submit(), std::nullopt);
  form.edit("");
  EXPECT_EQ(form.error(), std::nullopt);
  EXPECT_EQ(form.submit(), QString("")) << "no validator forbids an empty text";
}

// The last setting, true here, makes an empty text unsubmittable without any validator. With
// false, as in the test above, the empty text is returned as a valid result.
TEST(TextInputForm, UrlFormIgnoresAnEmptySubmit) {
  TextInputForm form({"", {}, {}, true});
  EXPECT_EQ(form.submit(), std::nullopt);
  form.edit("https://example.test/geo.dat");
  EXPECT_EQ(form.submit(), QString("https://example.test/geo.dat"));
}

// The field's own validator runs before the general check for emptiness. Here it lets the empty
// text through, so the tip about emptiness appears; for "dup" its own message does.
TEST(KeyValueForm, OwnCheckFirstThenEmptyTip) {
  KeyValueForm valueOnly(std::nullopt,
                         Field{"Value", "", refuse("dup", "Current Value already exists")});
  // The failed submit is what brings up the tip: nothing has been edited yet.
  EXPECT_EQ(valueOnly.submit(), std::nullopt);
  EXPECT_EQ(valueOnly.valueError(), QString("Value cannot be empty"));
  valueOnly.editValue("dup");
  EXPECT_EQ(valueOnly.valueError(), QString("Current Value already exists"));
  valueOnly.editValue("1.1.1.1");
  // A form without a key field still returns a pair, with an empty string in the key's place.
  EXPECT_EQ(valueOnly.submit(), std::make_pair(QString(), QString("1.1.1.1")));

  // The value's opening text "v" counts as entered, so only the key holds up the first submit.
  KeyValueForm pair(Field{"Key", "", {}}, Field{"Value", "v", {}});
  EXPECT_EQ(pair.submit(), std::nullopt);
  EXPECT_EQ(pair.keyError(), QString("Key cannot be empty"));
  pair.editKey("example.test");
  EXPECT_EQ(pair.submit(), std::make_pair(QString("example.test"), QString("v")));
}

// The length is counted in UTF-16 code units, as QString does, not in visible characters. Each
// emoji here lies outside the basic plane and takes two units, so three make 6 and are too short,
// while four make 8 and pass. Absent and empty texts share one message, different from the one for
// a short password.
TEST(PasswordRule, RequiresEightUtf16CodeUnits) {
  struct Case {
    std::optional<QString> text;
    std::optional<QString> error;
  };
  const QString tooShort = "Password must be at least 8 characters";
  const QString missing = "Please input password";
  for (const Case& c :
       {Case{std::nullopt, missing}, Case{"", missing}, Case{"1234567", tooShort},
        Case{"12345678", std::nullopt}, Case{"\U0001F600\U0001F600\U0001F600", tooShort},
        Case{"\U0001F600\U0001F600\U0001F600\U0001F600", std::nullopt}}) {
    EXPECT_EQ(passwordError(c.text), c.error) << c.text.value_or("<none>").toStdString();
  }
}

// The drop position is a gap counted while the dragged item is still in the list. Taking the item
// out shifts later gaps down by one, so a move down lands at `to` - 1. From 0 to gap 2 gives index
// 1, and from 0 to gap 4 gives index 3, the end of four items. A move up needs no correction. Gaps
// 1 and 2 both leave item 1 where it is.
TEST(ReorderTarget, MovingDownByOneLandsOnePlaceLower) {
  struct Case {
    int from, to;
    QStringList expected;
  };
  const QStringList start{"a", "b", "c", "d"};
  for (const Case& c : {Case{0, 2, {"b", "a", "c", "d"}}, Case{0, 4, {"b", "c", "d", "a"}},
                        Case{3, 0, {"d", "a", "b", "c"}}, Case{2, 1, {"a", "c", "b", "d"}},
                        Case{1, 1, start}, Case{1, 2, start}}) {
    ProviderContainer container;
    ListEditorState state(container, start, {});
    state.move(c.from, c.to);
    EXPECT_EQ(state.items(), c.expected) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(reorderTarget(0, 2), 1);
  EXPECT_EQ(reorderTarget(2, 0), 0);
}

// The check is built for one edit: given the item being edited, it lets that value through again
// but still refuses the other entries. With no item, as when adding, each existing value is
// refused.
TEST(ListEditorState, DuplicateValuesAreRefusedExceptTheEditedItem) {
  ProviderContainer container;
  ListEditorState state(container, {"8.8.8.8", "1.1.1.1"}, {});
  const QString exists = "Current Value already exists";
  EXPECT_EQ(state.duplicateCheck(std::nullopt)("8.8.8.8"), exists);
  EXPECT_EQ(state.duplicateCheck(std::nullopt)("9.9.9.9"), std::nullopt);
  EXPECT_EQ(state.duplicateCheck(QString("8.8.8.8"))("8.8.8.8"), std::nullopt);
  EXPECT_EQ(state.duplicateCheck(QString("8.8.8.8"))("1.1.1.1"), exists);
  // Storing with an old value replaces that entry in its place, so the new address stays first.
  state.store(QString("8.8.8.8"), "8.8.4.4");
  EXPECT_EQ(state.items(), QStringList({"8.8.4.4", "1.1.1.1"}));
}

TEST(ListEditorState, SelectionDeletesAndResetReturnsToTheOpeningList) {
  ProviderContainer container;
  int changes = 0;
  // The callback only has to fire at some point; the test does not fix how many calls an operation
  // makes.
  ListEditorState state(container, {"a", "b", "c"}, [&] { ++changes; });
  EXPECT_FALSE(state.hasChanges());
  state.toggle(0);
  state.toggle(2);
  // The toggles are read back only after a turn of the event loop, so keep this before the
  // selection checks.
  spinFor(0ms);
  EXPECT_TRUE(state.selectionActive());
  EXPECT_EQ(state.selection().items(), QSet<QString>({"a", "c"}));
  // Deleting must also empty the selection, or it would go on naming entries that are gone.
  state.deleteSelected();
  EXPECT_EQ(state.items(), QStringList({"b"}));
  EXPECT_FALSE(state.selectionActive());
  EXPECT_TRUE(state.hasChanges());
  state.reset();
  EXPECT_FALSE(state.hasChanges());
  EXPECT_GT(changes, 0);

  // No old value means a new entry; the second call then renames that same entry, so the list
  // still differs from the opening one.
  state.store(std::nullopt, "d");
  state.store(QString("d"), "e");
  EXPECT_TRUE(state.hasChanges());
  // Nothing is selected at this point, so this must leave entries behind: selectAll needs some to
  // select, or the first back below would return false.
  state.deleteSelected();
  state.selectAll();
  // The call does what it reports: the first one clears the selection and returns true, which uses
  // up the back press. The second finds none and returns false, leaving the press free to close
  // the page.
  EXPECT_TRUE(state.backClearsSelection());
  EXPECT_FALSE(state.backClearsSelection());
}

// Changes are found by comparing the lists, not by remembering that something moved. Each move
// takes the first of two items to the end, so a, b becomes b, a and then a, b again.
TEST(ListEditorState, RestoringTheOpeningOrderHidesReset) {
  ProviderContainer container;
  ListEditorState state(container, {"a", "b"}, {});
  state.move(0, 2);
  EXPECT_TRUE(state.hasChanges());
  state.move(0, 2);
  EXPECT_FALSE(state.hasChanges());
}

// Unlike the reordered list above, a stored map entry counts as a change even when its key and
// value are the same as before. The map compares equal to the opening one, yet hasChanges stays
// true until reset.
TEST(MapEditorState, AnEditedEntryCountsAsChangedUntilReset) {
  ProviderContainer container;
  MapEditorState state(container, {{"a.test", "1.1.1.1"}, {"b.test", "2.2.2.2"}}, false, {});
  state.store(QString("a.test"), "a.test", "1.1.1.1");
  EXPECT_EQ(state.map(), OrderedMap<QString>({{"a.test", "1.1.1.1"}, {"b.test", "2.2.2.2"}}));
  EXPECT_TRUE(state.hasChanges());
  state.reset();
  EXPECT_FALSE(state.hasChanges());
  // Duplicates are judged by key, and the key being edited may keep its own name.
  EXPECT_EQ(state.duplicateCheck(std::nullopt)("b.test"), QString("Current Key already exists"));
  EXPECT_EQ(state.duplicateCheck(QString("b.test"))("b.test"), std::nullopt);
}

// Both cases run the same calls. In the read-only one, the move reports false, the order stays,
// the toggle selects nothing and no change is recorded; the editable one shows that the same calls
// do take effect otherwise.
TEST(MapEditorState, ReadOnlyEditorIgnoresDropsAndSelection) {
  struct Case {
    bool readOnly;
    QStringList keys;
  };
  for (const Case& c : {Case{true, {"a", "b", "c"}}, Case{false, {"b", "a", "c"}}}) {
    ProviderContainer container;
    MapEditorState state(container, {{"a", "1"}, {"b", "2"}, {"c", "3"}}, c.readOnly, {});
    // Gap 2 puts "a" at index 1, behind "b", which gives the b, a, c order expected of the
    // editable case.
    EXPECT_EQ(state.move(0, 2), !c.readOnly);
    state.toggle(0);
    spinFor(0ms);
    QStringList keys;
    for (const auto& entry : state.entries()) keys.append(entry.key);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(state.selectionActive(), !c.readOnly);
    EXPECT_EQ(state.hasChanges(), !c.readOnly);
  }
}

// Where the press lands decides what the drag changes: the ring sets the hue, the square sets
// saturation from left to right and value from bottom to top. Positions come from the model's own
// geometry, so the cases hold if its proportions change.
TEST(ColorWheelModel, DragsGiveHexColours) {
  const QSizeF box(250, 250);
  const auto g = ColorWheelModel::geometry(box);
  struct Drag {
    QPointF press;
    QPointF to;
    QString hex;
  };
  const QPointF c = g.centre;
  // Ten units inside the outer edge, to land on the ring's band and not on its border.
  const qreal ring = g.outerRadius - 10;
  const qreal s = g.halfSide;
  for (const Drag& d : {
           // From black, the ring at 0 degrees keeps saturation and value 0.
           Drag{c + QPointF(ring, 0), c + QPointF(ring, 0), "#000000"},
           // Top-right corner of the square: full saturation and value of hue 0.
           Drag{c, c + QPointF(s, -s), "#FF0000"},
           // Dragged far outside the square: clamped at its top-left corner, white.
           Drag{c, c + QPointF(-3 * s, -3 * s), "#FFFFFF"},
           // Bottom edge: value 0 whatever the saturation.
           Drag{c + QPointF(0, s - 1), c + QPointF(s, 5 * s), "#000000"},
       }) {
    ColorWheelModel model(0xFF000000);
    model.press(d.press, box);
    model.drag(d.to, box);
    model.release();
    EXPECT_EQ(ColorWheelModel::hexLabel(model.color()), d.hex);
    EXPECT_EQ(qAlpha(model.color()), 255);
  }
}

// A drag stays with the part it began on. Once begun on the ring it goes on setting the hue from
// the angle around the centre, even over the square, and leaves saturation alone.
TEST(ColorWheelModel, RingDragKeepsChangingTheHueAcrossTheSquare) {
  const QSizeF box(250, 250);
  const auto g = ColorWheelModel::geometry(box);
  ColorWheelModel model(0xFFFF0000);
  const qreal ring = g.outerRadius - 10;
  ASSERT_TRUE(model.press(g.centre + QPointF(0, ring), box));
  // The y axis points down, so angles grow clockwise on screen and straight below the centre is 90
  // degrees.
  EXPECT_NEAR(model.hue(), 90, 0.01);
  model.drag(g.centre + QPointF(-5, -1), box);
  EXPECT_NEAR(model.saturation(), 1, 0.001) << "the square is not touched";
  // The point (-5, -1) lies left of and slightly above the centre: 180 degrees plus atan(1/5),
  // about 11.3, gives 191.3.
  EXPECT_NEAR(model.hue(), 191.3, 0.1);
  model.drag(g.centre + QPointF(0, -ring), box);
  // Straight up is 270 degrees, halfway between blue and magenta, so red is at half: 80 in hex.
  EXPECT_EQ(ColorWheelModel::hexLabel(model.color()), "#8000FF");
}

TEST(ColorWheelModel, PressInTheRingsHoleOutsideTheSquareChangesNothing) {
  const QSizeF box(250, 250);
  const auto g = ColorWheelModel::geometry(box);
  ColorWheelModel model(0xFF336699);
  const QRgb before = model.color();
  // Halfway between the square's corner, at halfSide times the square root of 2 from the centre,
  // and the ring's inner edge. Dividing by that root below places the point on the diagonal at
  // exactly this distance.
  const qreal hole = (g.halfSide * std::sqrt(2.0) + g.innerRadius) / 2;
  EXPECT_FALSE(model.press(g.centre + QPointF(hole, hole) / std::sqrt(2.0), box));
  // A refused press starts no drag, so a move over the middle of the square must not pick a colour
  // either.
  EXPECT_FALSE(model.drag(g.centre, box));
  EXPECT_EQ(model.color(), before);
}

// Picking replaces red, green and blue only. The label leaves alpha out and shows six digits.
TEST(ColorWheelModel, KeepsTheAlphaOfItsColour) {
  ColorWheelModel model(0x40000000);
  model.press(QPointF(125, 125), QSizeF(250, 250));
  EXPECT_EQ(qAlpha(model.color()), 0x40);
  EXPECT_EQ(ColorWheelModel::hexLabel(0xFFFF0000), "#FF0000");
}

// A section without rows gets no header even when titled, so no heading stands over nothing.
// Dividers go between rows, not after the last: two titled rows give header, a, divider, b.
TEST(BuildSection, HeaderOnlyOverRowsAndDividersBetween) {
  EXPECT_TRUE(buildSection({}, "Title").isEmpty());
  QWidget a, b;
  const QList<QWidget*> titled = buildSection({&a, &b}, "Title");
  ASSERT_EQ(titled.size(), 4);
  EXPECT_EQ(titled.at(0)->objectName(), "sectionHeader");
  EXPECT_EQ(titled.at(1), &a);
  EXPECT_EQ(titled.at(2)->objectName(), "rowDivider");
  EXPECT_EQ(titled.at(3), &b);
  const QList<QWidget*> plain = buildSection({&a});
  EXPECT_EQ(plain, QList<QWidget*>({&a}));
  // buildSection created the header and the divider, so they are freed here. The rows are on the
  // stack and must not be deleted.
  delete titled.at(0);
  delete titled.at(2);
}

// The panel's right edge is put at the anchor, then the panel is pushed back inside the area.
// Anchor x 300 gives left 300 - 200 = 100; 60 would give -140 and becomes 0; 500 would give 300
// and becomes 400 - 200 = 200. Likewise top -8 becomes 0 and 280 becomes 300 - 100 = 200.
TEST(OverlayPlacement, PopupStaysInsideTheArea) {
  struct Case {
    QPoint topRight;
    QRect expected;
  };
  const QSize area(400, 300);
  const QSize panel(200, 100);
  for (const Case& c :
       {Case{{300, 50}, {100, 50, 200, 100}}, Case{{60, 50}, {0, 50, 200, 100}},
        Case{{500, -8}, {200, 0, 200, 100}}, Case{{300, 280}, {100, 200, 200, 100}}}) {
    EXPECT_EQ(OverlayPlacement::popup(area, panel, c.topRight), c.expected);
  }
  // The side sheet takes the full height and ends at the right edge: 1000 - 360 = 640.
  EXPECT_EQ(OverlayPlacement::sideSheet({1000, 700}, {900, 10}, 360), QRect(640, 0, 360, 700));
  // With false as the last argument the height is capped at 9/16 of the area: 2000 is cut to 800 *
  // 9 / 16 = 450, and the top is 800 - 450 = 350.
  EXPECT_EQ(OverlayPlacement::bottomSheet({400, 800}, 2000, false), QRect(0, 350, 400, 450));
}

// A waiting message is tied to its owner's lifetime. Two wait behind "first"; deleting one owner
// removes its message at once, so "second" follows directly.
TEST(MessageQueue, ShowsOneAtATimeAndDropsWhatItsOwnerLeaves) {
  MessageQueue queue(50ms);
  QObject owner;
  auto* gone = new QObject;
  queue.enqueue("first", std::nullopt, &owner);
  queue.enqueue("dropped", std::nullopt, gone);
  queue.enqueue("second", std::nullopt, &owner);
  ASSERT_NE(queue.shown(), nullptr);
  EXPECT_EQ(queue.shown()->text, "first");
  EXPECT_EQ(queue.pendingCount(), 2);
  delete gone;
  EXPECT_EQ(queue.pendingCount(), 1);
  ASSERT_TRUE(waitUntil([&] { return queue.shown() && queue.shown()->text == "second"; }));
  ASSERT_TRUE(waitUntil([&] { return queue.shown() == nullptr; }));
}

TEST(MessageQueue, ActionDismissesBeforeItRuns) {
  MessageQueue queue;
  // Starts as true so that the test also fails if the action never runs.
  bool shownWhileRunning = true;
  queue.enqueue("with action", MessageAction{"Undo", [&] { shownWhileRunning = queue.shown(); }},
                nullptr);
  queue.runAction();
  EXPECT_FALSE(shownWhileRunning);
}

// Dragging down shrinks the sheet by dy over the layer's height: 0.85 - 349 / 1000 = 0.501 stays
// open, while 351 gives 0.499, under the minimum of 0.5, and closes. Dragging up by 200 would give
// 1.05 and is held at 0.95.
TEST(SheetExtent, DragsWithinTheBoundsAndClosesBelowTheMinimum) {
  struct Case {
    double dy;
    bool closes;
    double settled;
  };
  // Over a layer 1000 high, from 85 %: up is capped at 95 %, down to 50 % stays open.
  for (const Case& c : {Case{-200, false, 0.95}, Case{300, false, 0.55}, Case{349, false, 0.501},
                        Case{351, true, 0.499}}) {
    SheetExtent extent(0.85, 0.5, 0.95);
    extent.dragBy(c.dy, 1000);
    EXPECT_EQ(extent.release(), c.closes) << c.dy;
    EXPECT_NEAR(extent.fraction(), c.settled, 1e-9) << c.dy;
  }
  SheetExtent extent(0.85, 0.5, 0.95);
  // A layer of height 0 would mean a division by zero, so the drag has to be ignored.
  extent.dragBy(100, 0);
  EXPECT_EQ(extent.fraction(), 0.85) << "no layer, no drag";
}

TEST(GaussianBlur, ComesCloseToTheGaussianAndKeepsAFlatPictureFlat) {
  // A step from black to white: the blurred row follows the Gaussian's cumulative curve.
  QImage step(200, 20, QImage::Format_ARGB32_Premultiplied);
  step.fill(Qt::black);
  for (int y = 0; y < step.height(); ++y)
    for (int x = 100; x < step.width(); ++x) step.setPixel(x, y, qRgb(255, 255, 255));
  const qreal sigma = 5;
  const QImage blurred = gaussianBlurred(step, sigma);
  for (const int x : {88, 95, 99, 100, 104, 112}) {
    // The edge lies between pixels 99 and 100, hence 99.5. Pixel 99 is expected near 117 and pixel
    // 100 near 138, evenly spaced around 127.5. The tolerance of 8 leaves room for an
    // approximation of the true curve.
    const double expected = 255 * 0.5 * std::erfc((99.5 - x) / (sigma * std::sqrt(2.0)));
    EXPECT_NEAR(qRed(blurred.pixel(x, 10)), expected, 8) << x;
  }
  // Mirrored edges: a flat picture stays flat to its borders, and a corner keeps its colour.
  QImage flat(30, 30, QImage::Format_ARGB32_Premultiplied);
  flat.fill(QColor(40, 80, 120));
  const QImage flatBlurred = gaussianBlurred(flat, sigma);
  for (const QPoint at : {QPoint(0, 0), QPoint(29, 0), QPoint(15, 15), QPoint(29, 29)})
    EXPECT_EQ(flatBlurred.pixelColor(at), QColor(40, 80, 120));
  // Sigma 0 means no blur and gives the picture back unchanged.
  EXPECT_EQ(gaussianBlurred(flat, 0), flat);
}

// With true the 9/16 cap does not apply: 500 of 760 is kept. The width stops at 640 and the sheet
// is centred, so a 1280 wide window leaves (1280 - 640) / 2 = 320 on the left.
TEST(OverlayPlacement, BottomSheetsKeepToAReadableWidthOnWideWindows) {
  EXPECT_EQ(OverlayPlacement::bottomSheet({420, 760}, 500, true), QRect(0, 260, 420, 500));
  EXPECT_EQ(OverlayPlacement::bottomSheet({1280, 800}, 680, true), QRect(320, 120, 640, 680));
}
