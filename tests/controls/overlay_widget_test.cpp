/*
 * Checks the overlay system from the outside: dialogs, sheets, menus, message bars, pushed pages
 * and the list rows that open them. A test opens something on an OverlayFixture, passes the
 * returned task to collect(), drives the top route with simulated mouse and key input, and waits
 * until the holder says done. The route count, the navigator depth and the handed-back value then
 * tell how it closed. Opening happens before the call returns, so the content can be used on the
 * next line; closing is waited for.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "controls/action_menu.h"
#include "controls/action_menu_panel.h"
#include "controls/adaptive_sheet_scaffold.h"
#include "controls/clamped_text.h"
#include "controls/draggable_sheet.h"
#include "controls/form_field.h"
#include "controls/list_item.h"
#include "controls/look_follower.h"
#include "controls/message_bar.h"
#include "controls/message_queue.h"
#include "controls/overlay_route.h"
#include "controls/pop_guard.h"
#include "controls/text_input_dialog.h"
#include "model/runtime_providers.h"
#include "overlay_fixture.h"
#include "test_support.h"

namespace {

// Finds the first button in sight with this text, or null. Hidden ones are skipped, because a menu
// can hold lists that are not showing.
QPushButton* buttonNamed(QWidget* root, const QString& text) {
  for (QPushButton* button : root->findChildren<QPushButton*>())
    if (button->text() == text && button->isVisible()) return button;
  return nullptr;
}

// The dialog has no parent yet; the host it is opened on puts it into the window.
TextInputDialog* textDialog(const QString& value, Validator validator = {}) {
  TextInputDialog::Settings settings;
  settings.title = "Title";
  settings.value = value;
  settings.validator = std::move(validator);
  return new TextInputDialog(settings);
}

// The navigator may be null for a row that opens nothing, as the switch row below does.
ListItem* row(const QString& title, ListItemDelegate delegate, Navigator* navigator,
              QWidget* parent) {
  ListItem::Settings settings;
  settings.title = UiText::fixed(title);
  settings.delegate = std::move(delegate);
  auto* item = new ListItem(settings, navigator, parent);
  item->show();
  return item;
}

QPlainTextEdit* textField(QWidget* root) { return root->findChild<QPlainTextEdit*>(); }

// Selecting everything first makes the typed text replace the old value instead of being added to
// it.
void typeInto(QWidget* root, const QString& text) {
  QPlainTextEdit* field = textField(root);
  field->selectAll();
  QTest::keyClicks(field, text);
}

// An empty value means either "not finished yet" or "closed without a result"; done tells the two
// apart.
template <typename T>
struct Awaited {
  std::optional<T> value;
  bool done = false;
};

// Shared, because a route still open when a test ends completes after the test's locals are gone.
template <typename T>
QCoro::Task<> collectInto(QCoro::Task<std::optional<T>> task, std::shared_ptr<Awaited<T>> into) {
  // The value is stored before done is set, so whoever sees done may read it.
  into->value = co_await std::move(task);
  into->done = true;
}

template <typename T>
std::shared_ptr<Awaited<T>> collect(QCoro::Task<std::optional<T>> task) {
  // The holder is kept alive by both the caller and the running coroutine. The task object itself
  // is dropped here; the coroutine starts at once and goes on without it.
  auto into = std::make_shared<Awaited<T>>();
  collectInto(std::move(task), into);
  return into;
}

}  // namespace

TEST(OverlayHost, DialogHandsBackItsResultAndEscapeGivesNone) {
  OverlayFixture f;
  const auto submitted = collect(f.overlays->showDialog<QString>(textDialog("old"), &f.window));
  ASSERT_NE(f.topContent(), nullptr);
  typeInto(f.topContent(), "new");
  QTest::mouseClick(buttonNamed(f.topContent(), "Submit"), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return submitted->done; }));
  EXPECT_EQ(submitted->value, QString("new"));

  // Text is typed before Escape, to show that an edited value is dropped as well and not handed
  // back.
  const auto escaped = collect(f.overlays->showDialog<QString>(textDialog("old"), &f.window));
  typeInto(f.topContent(), "typed");
  f.pressEscape();
  ASSERT_TRUE(waitUntil([&] { return escaped->done; }));
  EXPECT_EQ(escaped->value, std::nullopt);
  EXPECT_EQ(f.overlays->routeCount(), 0);
}

TEST(OverlayHost, InvalidInputKeepsTheDialogOpenWithTheMessage) {
  OverlayFixture f;
  // A validator gives the message for a refused text and nothing for a good one. "x" converts to 0
  // and is refused; "7890" passes.
  const Validator port = [](const std::optional<QString>& text) -> std::optional<QString> {
    if (text && text->toInt() > 0) return std::nullopt;
    return QString("Invalid port");
  };
  const auto result = collect(f.overlays->showDialog<QString>(textDialog("7890", port), &f.window));
  typeInto(f.topContent(), "x");
  auto* error = f.topContent()->findChild<QLabel*>("fieldError");
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(error->text(), "Invalid port");
  // Return would submit a valid text. The short spin gives a wrong close the time to happen before
  // the checks.
  QTest::keyClick(textField(f.topContent()), Qt::Key_Return);
  spinFor(20ms);
  EXPECT_FALSE(result->done);
  EXPECT_EQ(f.overlays->routeCount(), 1);
}

TEST(OverlayHost, ADialogOfAFixedWidthStaysCentred) {
  OverlayFixture f(420, 760);
  auto* card = new QLabel("Card");
  card->setFixedWidth(344);
  const auto shown = collect(f.overlays->openDialog(card, &f.window));
  // (420 - 344) / 2 leaves 38 px on either side.
  EXPECT_EQ(card->geometry().left(), (420 - 344) / 2);
  EXPECT_EQ(card->width(), 344);
}

// A form's dialog keeps its top edge and its width while a long message comes under its field and
// goes again: the message wraps at the field's width and the dialog grows downwards.
TEST(OverlayHost, AFormDialogKeepsItsTopAndWidthWhileItsMessageComesAndGoes) {
  OverlayFixture f;
  // An "x" anywhere brings up the message, which is long enough to need more than one line at the
  // field's width.
  const Validator check = [](const std::optional<QString>& text) -> std::optional<QString> {
    if (text && !text->contains('x')) return std::nullopt;
    return QString("This value is refused, because it holds a letter that no port number holds");
  };
  const auto result = collect(
      f.overlays->openDialog(textDialog("7890", check), &f.window, DialogOptions::keepingTop()));
  QWidget* dialog = f.topContent();
  ASSERT_NE(dialog, nullptr);
  // Lets the opening motion pass, so the geometry recorded next is the resting one that later
  // states are compared with.
  spinFor(200ms);
  const QRect opened = dialog->geometry();
  typeInto(dialog, "x");
  spinFor(50ms);
  auto* error = dialog->findChild<QLabel*>("fieldError");
  ASSERT_TRUE(error->isVisible());
  EXPECT_EQ(dialog->geometry().top(), opened.top());
  EXPECT_EQ(dialog->geometry().width(), opened.width());
  EXPECT_GT(dialog->height(), opened.height());
  // Wrapped text needs heightForWidth() at the label's real width; a label lower than that would
  // lose its last line.
  EXPECT_GE(error->height(), error->heightForWidth(error->width())) << "the message is cut";
  typeInto(dialog, "7891");
  spinFor(50ms);
  EXPECT_FALSE(error->isVisible());
  // The whole rectangle is compared, so the extra height has to go again together with the
  // message.
  EXPECT_EQ(dialog->geometry(), opened);
}

// A one-line field is a line edit as high as a line; its prefix stands inside it before the text.
TEST(FormField, AOneLineFieldHoldsItsPrefixBeforeTheText) {
  QWidget window;
  auto* field = new FormField({"Amount", {}, std::nullopt, 1, true, QString("¥")}, "12", &window);
  window.resize(300, 120);
  window.show();
  spinFor(20ms);
  auto* line = qobject_cast<QLineEdit*>(field->input());
  ASSERT_NE(line, nullptr);
  // Less than three lines of text high, which rules out a box for several lines without tying the
  // test to a style's padding.
  EXPECT_LT(line->height(), 3 * line->fontMetrics().height());
  auto* prefix = line->findChild<QLabel*>("fieldPrefix");
  ASSERT_NE(prefix, nullptr);
  EXPECT_EQ(prefix->text(), "¥");
  EXPECT_TRUE(line->rect().contains(prefix->geometry()));
  // The label only lies on top of the line edit, so the text margin has to keep the typed text
  // clear of it.
  EXPECT_GE(line->textMargins().left(), prefix->width()) << "the text starts after it";
}

TEST(OverlayHost, BarrierTapDismissesAndAnOwnersEndClosesItsDialog) {
  OverlayFixture f;
  const auto tapped = collect(f.overlays->showDialog<QString>(textDialog(""), &f.window));
  // The dialog is centred, so a point 5 px from the corner hits the barrier and not the content.
  QTest::mouseClick(f.overlays->topRoute(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(waitUntil([&] { return tapped->done; }));
  EXPECT_EQ(tapped->value, std::nullopt);

  // Any QObject can own a dialog, not just a widget. Its destruction completes the waiting task
  // with no value, so the caller is not left hanging.
  auto* owner = new QObject;
  const auto owned = collect(f.overlays->showDialog<QString>(textDialog(""), owner));
  delete owner;
  ASSERT_TRUE(waitUntil([&] { return owned->done; }));
  EXPECT_EQ(owned->value, std::nullopt);
  EXPECT_EQ(f.overlays->routeCount(), 0);
}

TEST(OverlayHost, SideSheetWithoutActionsGetsOneCloseButton) {
  struct Case {
    int actions;
    int closeButtons;
  };
  // Without actions the sheet needs a button of its own to be closed; with two it adds none.
  for (const Case& c : {Case{0, 1}, Case{2, 0}}) {
    OverlayFixture f;
    const SheetBuilder builder = [&c](SheetType type) {
      QList<QWidget*> actions;
      for (int i = 0; i < c.actions; ++i) actions.append(new QPushButton("Action"));
      return new AdaptiveSheetScaffold(type, new QLabel("Body"), "Sheet", actions);
    };
    const auto result = collect(f.overlays->showAdaptiveSheet(builder, &f.window));
    auto* sheet = qobject_cast<AdaptiveSheetScaffold*>(f.topContent());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->type(), SheetType::sideSheet);
    // The sheet is 360 px wide at the right edge of a 1000 by 700 window: 1000 - 360 = 640.
    EXPECT_EQ(sheet->geometry(), QRect(640, 0, 360, 700));
    const auto closers = sheet->findChildren<QToolButton*>("sheetClose");
    EXPECT_EQ(closers.size(), c.closeButtons);
    // With nothing to press, this sheet is still open when the fixture goes; its task then ends on
    // the shared holder.
    if (closers.isEmpty()) continue;
    QTest::mouseClick(closers.first(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return result->done; }));
    EXPECT_EQ(result->value, std::nullopt);
  }
}

TEST(OverlayHost, NarrowWindowOpensABottomSheet) {
  OverlayFixture f(400, 800);
  const SheetBuilder builder = [](SheetType type) {
    return new AdaptiveSheetScaffold(type, new QLabel("Body"), "Sheet");
  };
  const auto result = collect(f.overlays->showAdaptiveSheet(builder, &f.window));
  auto* sheet = qobject_cast<AdaptiveSheetScaffold*>(f.topContent());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->type(), SheetType::bottomSheet);
  // QRect::bottom() is the last row inside, so a sheet that ends at the lower edge of an 800 px
  // window gives 799.
  EXPECT_EQ(sheet->geometry().bottom(), 799);
  EXPECT_EQ(sheet->geometry().width(), 400);
  // This sheet has no actions either, but a bottom sheet gets no close button.
  EXPECT_TRUE(sheet->findChildren<QToolButton*>("sheetClose").isEmpty());
}

TEST(OverlayHost, ActionMenuIsClampedToTheWindowAndFollowsItsTrigger) {
  OverlayFixture f(600, 400);
  auto* trigger = new QPushButton("More", f.route);
  // The trigger stands 4 px from the left edge, too close for the card to keep its usual distance.
  trigger->setGeometry(4, 10, 40, 30);
  trigger->show();
  bool ran = false;
  // Three sorts of entry: one with an action, one with neither action nor sub-entries, which shows
  // disabled, and one that leads to a further list.
  const QList<MenuAction> actions{{"Search", [&] { ran = true; }, {}, {}},
                                  {"Disabled", {}, {}, {}},
                                  {"External fetch", {}, {}, {{"Import from URL", [] {}, {}, {}}}}};
  const auto closed = collect(ActionMenu::open(*f.overlays, trigger, actions));
  auto* panel = qobject_cast<ActionMenuPanel*>(f.topContent());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->cardGeometry().left(), 0) << "the card would start left of the window";
  // The card starts 8 px above the trigger: 10 - 8 = 2.
  EXPECT_EQ(panel->cardGeometry().top(), 2);

  trigger->move(500, 300);
  f.window.resize(700, 500);
  spinFor(10ms);
  // The card ends 8 px right of the trigger: 500 + 40 + 8 = 548, and right() is one less, as it
  // names the last column inside. Both the moved trigger and the new window size have to be picked
  // up while the menu is open.
  EXPECT_EQ(panel->cardGeometry().right(), 500 + 48 - 1);
  EXPECT_LE(panel->cardGeometry().bottom(), 499);

  EXPECT_FALSE(buttonNamed(panel, "Disabled")->isEnabled());
  QTest::mouseClick(buttonNamed(panel, "External fetch"), Qt::LeftButton);
  EXPECT_EQ(panel->level(), 1);
  EXPECT_EQ(panel->findChild<QLabel*>("menuSubTitle")->text(), "External fetch");
  QTest::mouseClick(panel->findChild<QToolButton*>("menuBack"), Qt::LeftButton);
  EXPECT_EQ(panel->level(), 0);
  // Going into a sub-list and back leaves the menu open; only running an action closes it here.
  EXPECT_FALSE(closed->done);
  QTest::mouseClick(buttonNamed(panel, "Search"), Qt::LeftButton);
  EXPECT_TRUE(ran);
  ASSERT_TRUE(waitUntil([&] { return closed->done; }));
}

// The card is raised by a shadow around it; a press on the shadow is outside the menu and
// closes it.
TEST(OverlayHost, ActionMenuCastsAShadowThatDoesNotHoldPresses) {
  OverlayFixture f(600, 400);
  auto* trigger = new QPushButton("More", f.route);
  trigger->setGeometry(300, 100, 40, 30);
  trigger->show();
  const auto closed = collect(ActionMenu::open(*f.overlays, trigger, {{"Search", [] {}, {}, {}}}));
  auto* panel = qobject_cast<ActionMenuPanel*>(f.topContent());
  ASSERT_NE(panel, nullptr);
  // The opening effect would change the picture taken below, so the test waits until it is off.
  ASSERT_TRUE(waitUntil([&] { return panel->graphicsEffect() == nullptr; }));
  // The card is given in the parent's coordinates, the grabbed picture in the panel's own.
  const QRect card = panel->cardGeometry().translated(-panel->pos());
  const QImage picture = panel->grab().toImage();
  // Weighs blackness by opacity: a clear pixel counts 0 whatever its colour, an opaque black one
  // 255 * 255 = 65025.
  const auto darkness = [&](QPoint at) {
    const QRgb pixel = picture.pixel(at);
    return qAlpha(pixel) * (255 - qGray(pixel));
  };
  // Four pixels below the card's last row, inside the panel but outside the card; the panel's
  // corner serves as the shadowless comparison.
  const QPoint below(card.center().x(), card.bottom() + 4);
  EXPECT_GT(darkness(below), darkness(QPoint(0, 0))) << "no shadow under the card";

  QTest::mouseClick(panel, Qt::LeftButton, {}, below);
  EXPECT_TRUE(waitUntil([&] { return closed->done; })) << "a press on the shadow kept the menu";
}

TEST(OverlayHost, MessageBarsShowOneAtATime) {
  OverlayFixture f;
  // Stands in for the page that the messages belong to; it outlives the checks, so neither message
  // goes early.
  QObject page;
  const QString first = f.overlays->messages().enqueue("Saved", std::nullopt, &page);
  f.overlays->showMessage("Check error: timeout", &page);
  auto* text = f.window.findChild<ClampedText*>("messageText");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(text->text(), "Saved");
  // The message on show is not counted as pending: two were queued and one waits.
  EXPECT_EQ(f.overlays->messages().pendingCount(), 1);
  // Dismissing brings up the next message before the call returns. After the last one the bar
  // itself is hidden.
  f.overlays->messages().dismiss(first);
  EXPECT_EQ(text->text(), "Check error: timeout");
  f.overlays->messages().dismiss(f.overlays->messages().shown()->id);
  EXPECT_FALSE(f.window.findChild<QWidget*>("messageBar")->isVisible());
}

TEST(ListItem, InputRowHandsOverTheTextOrNoneWhenDismissed) {
  struct Case {
    bool submit;
    std::optional<QString> expected;
  };
  for (const Case& c : {Case{true, QString("15")}, Case{false, std::nullopt}}) {
    OverlayFixture f;
    // Dismissing also calls back, with no text, so a separate flag has to tell that call from none
    // at all.
    bool called = false;
    std::optional<QString> received;
    InputDelegate input;
    input.title = "Interval";
    input.value = "10";
    input.suffix = "Seconds";
    input.onChanged = [&](std::optional<QString> text) {
      called = true;
      received = text;
    };
    // The row opens its dialog through the navigator it was given, during the click.
    QTest::mouseClick(row("Interval", input, f.navigator, f.route), Qt::LeftButton);
    ASSERT_NE(f.topContent(), nullptr);
    if (c.submit) {
      typeInto(f.topContent(), "15");
      QTest::mouseClick(buttonNamed(f.topContent(), "Submit"), Qt::LeftButton);
    } else {
      f.pressEscape();
    }
    ASSERT_TRUE(waitUntil([&] { return called; }));
    EXPECT_EQ(received, c.expected);
  }
}

TEST(ListItem, OptionsRowHandsOverTheChosenValue) {
  OverlayFixture f;
  std::optional<int> chosen;
  // Level 2 is the current value and 3 gets picked, so the callback cannot pass by handing back
  // the old one.
  const auto delegate = OptionsDelegate::of<int>(
      {1, 2, 3}, "Level", 2, [](const int& v) { return QString("Level %1").arg(v); },
      [&](std::optional<int> value) { chosen = value; });
  QTest::mouseClick(row("Level", delegate, f.navigator, f.route), Qt::LeftButton);
  ListItem* line = nullptr;
  // The options are list rows themselves, found by the title that the text function made for them.
  for (ListItem* item : f.topContent()->findChildren<ListItem*>())
    if (item->title() == "Level 3") line = item;
  ASSERT_NE(line, nullptr);
  QTest::mouseClick(line, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return chosen.has_value(); }));
  EXPECT_EQ(chosen, 3);
}

TEST(ListItem, SwitchRowHandsOverTheOppositeOfItsValue) {
  OverlayFixture f;
  std::optional<bool> next;
  const SwitchDelegate toggle{true, [&](bool v) { next = v; }};
  QTest::mouseClick(row("Auto start", toggle, nullptr, f.route), Qt::LeftButton);
  // An optional without a value does not equal false, so a row that never called back fails here
  // too.
  EXPECT_EQ(next, false);
}

TEST(Navigator, PushHandsBackWhatThePagePoppedWith) {
  OverlayFixture f;
  auto* page = new QLabel("Page");
  // The type given to push has to match the one that pop is called with below.
  const auto result = collect(f.navigator->push<QString>(page));
  EXPECT_EQ(f.navigator->depth(), 1);
  EXPECT_EQ(f.navigator->topPage(), page);
  f.navigator->pop(QString("done"));
  ASSERT_TRUE(waitUntil([&] { return result->done; }));
  EXPECT_EQ(result->value, QString("done"));

  // Escape pops the page without a value, just as it does for a dialog.
  const auto escaped = collect(f.navigator->push<QString>(new QLabel("Other")));
  f.pressEscape();
  ASSERT_TRUE(waitUntil([&] { return escaped->done; }));
  EXPECT_EQ(escaped->value, std::nullopt);
  EXPECT_EQ(f.navigator->depth(), 0);
}

TEST(Navigator, EscapeClosesTheTopOverlayBeforeThePage) {
  OverlayFixture f;
  const auto page = collect(f.navigator->push<QString>(new QLabel("Page")));
  // The dialog opens on top of the page. Each Escape closes one route, so the depth is still 1
  // after the first.
  const auto dialog = collect(f.overlays->showDialog<QString>(textDialog(""), &f.window));
  f.pressEscape();
  ASSERT_TRUE(waitUntil([&] { return dialog->done; }));
  EXPECT_EQ(f.navigator->depth(), 1);
  f.pressEscape();
  ASSERT_TRUE(waitUntil([&] { return page->done; }));
}

TEST(Navigator, InnerGuardIsAskedFirstAndItsRefusalStopsTheBack) {
  OverlayFixture f;
  auto* page = new QWidget;
  auto* inner = new QWidget(page);
  QStringList asked;
  bool innerAllows = false;
  // Guards belong to the widget they are made on: this one to the page, the next to a widget
  // inside it. The list records who was asked, in order.
  new PopGuard(page, [&]() -> QCoro::Task<bool> {
    asked.append("outer");
    co_return true;
  });
  new PopGuard(inner, [&]() -> QCoro::Task<bool> {
    asked.append("inner");
    co_return innerAllows;
  });
  const auto result = collect(f.navigator->pushPage(page));
  f.navigator->back();
  // The guards answer through coroutines, so the refusal gets a few turns before the depth is
  // checked.
  spinFor(10ms);
  EXPECT_EQ(asked, QStringList({"inner"}));
  EXPECT_EQ(f.navigator->depth(), 1);
  innerAllows = true;
  f.navigator->back();
  ASSERT_TRUE(waitUntil([&] { return result->done; }));
  // The first back stopped at the inner guard. The second asks the inner one again, and goes on to
  // the outer one only after its yes.
  EXPECT_EQ(asked, QStringList({"inner", "inner", "outer"}));
}

TEST(BackBlock, NestedGuardsKeepTheBlockUntilTheLastGoes) {
  OverlayFixture f;
  const auto blocked = [&] { return f.container.read(backBlockProvider); };
  BackBlock& block = f.navigator->backBlock();
  // Held through a pointer so that the test can let go of each hold at a chosen moment.
  auto outer = std::make_unique<BackBlock::Hold>(block.hold());
  EXPECT_FALSE(blocked()) << "only from the next frame on";
  spinFor(5ms);
  EXPECT_TRUE(blocked());
  auto inner = std::make_unique<BackBlock::Hold>(block.hold());
  spinFor(5ms);
  inner.reset();
  spinFor(5ms);
  EXPECT_TRUE(blocked()) << "the outer guard still holds";
  outer.reset();
  // Letting go takes effect on the next frame as well, just like taking hold, so the block still
  // reads true here.
  EXPECT_TRUE(blocked());
  spinFor(5ms);
  EXPECT_FALSE(blocked());
}

TEST(RouteLayer, APagePushedFromASheetLiesAboveItAndHandsTheFocusBack) {
  OverlayFixture f;
  auto* field = new QLineEdit;
  const SheetBuilder builder = [field](SheetType type) {
    return new AdaptiveSheetScaffold(type, field, "Sheet");
  };
  const auto sheet = collect(f.overlays->showAdaptiveSheet(builder, &f.window));
  OverlayRoute* sheetRoute = f.overlays->topRoute();
  // Gives the sheet's field the focus before the page opens, so there is something to give back
  // when it closes.
  field->setFocus();
  const auto page = collect(f.navigator->push<QString>(new QLineEdit("Page"), field));
  OverlayRoute* pageRoute = f.overlays->topRoute();
  ASSERT_NE(pageRoute, sheetRoute);
  EXPECT_EQ(pageRoute->kind(), RouteKind::page);
  // Stacked above the sheet in the window, which it covers (and hides once in place) until it
  // closes.
  EXPECT_GT(f.window.children().indexOf(pageRoute), f.window.children().indexOf(sheetRoute));
  ASSERT_TRUE(waitUntil([&] { return !pageRoute->isEntering(); }));
  EXPECT_FALSE(sheetRoute->isVisible());
  EXPECT_TRUE(pageRoute->isAncestorOf(QApplication::focusWidget()));

  f.pressEscape();
  ASSERT_TRUE(waitUntil([&] { return page->done; }));
  EXPECT_TRUE(sheetRoute->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), field);
  // Escape closed the page alone; the sheet below is still waiting for its own result.
  EXPECT_FALSE(sheet->done);
}

TEST(RouteLayer, ABuilderThatMakesNothingOpensNothing) {
  OverlayFixture f;
  const SheetBuilder nothing = [](SheetType) -> QWidget* { return nullptr; };
  // Four ways to end up without content: three builders that return null, and one call with no
  // builder at all. Each task still has to finish, with no value, or its caller would wait for
  // ever.
  const auto side = collect(f.navigator->showSidePage({400, true, false}, nothing, &f.window));
  const auto forced = collect(f.navigator->showSidePage({400, true, true}, nothing, &f.window));
  const auto adaptive = collect(f.overlays->showAdaptiveSheet(nothing, &f.window));
  const auto empty = collect(f.navigator->showSidePage({}, SheetBuilder(), &f.window));
  ASSERT_TRUE(
      waitUntil([&] { return side->done && forced->done && adaptive->done && empty->done; }));
  EXPECT_EQ(side->value, std::nullopt);
  EXPECT_EQ(f.overlays->routeCount(), 0);
}

TEST(RouteLayer, APagesNavigatorKeepsWhatItOpensInItsAreaWhileActive) {
  OverlayFixture f;
  auto* area = new QWidget(f.route);
  // The area leaves out the left 100 px of the 1000 px window.
  area->setGeometry(100, 0, 900, 700);
  area->show();
  Navigator pages(area, *f.overlays);
  auto* inside = new QPushButton("Inside", area);
  const SheetBuilder builder = [](SheetType type) {
    return new AdaptiveSheetScaffold(type, new QLabel("Body"), "Sheet");
  };
  // The host picks the layer from the widget that asks: inside lies in the area, so the sheet is
  // put there and not over the whole window.
  const auto sheet = collect(f.overlays->showAdaptiveSheet(builder, inside));
  OverlayRoute* route = f.overlays->topRoute();
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->parentWidget(), area);
  // Measured within the area, so it starts at 0, 0 and is 900 wide.
  EXPECT_EQ(route->geometry(), QRect(0, 0, 900, 700));
  const auto page = collect(pages.push<QString>(new QLabel("Page"), route->content()));
  EXPECT_EQ(pages.depth(), 1);
  EXPECT_EQ(f.navigator->depth(), 0);

  // Back to where the page started: both close, the window's own routes stay.
  pages.popToFirst(inside);
  ASSERT_TRUE(waitUntil([&] { return sheet->done && page->done; }));

  // Once inactive, the area's navigator no longer draws routes to itself, and the same starting
  // widget leads to the window's layer.
  pages.setActive(false);
  const auto narrow = collect(f.navigator->push<QString>(new QLabel("Narrow"), inside));
  EXPECT_EQ(f.overlays->topRoute()->parentWidget(), &f.window);
  EXPECT_EQ(f.navigator->depth(), 1);
}

TEST(RouteLayer, TheBlurredBackdropIsTakenOncePerOpeningNotPerRepaint) {
  OverlayFixture f;
  auto* busy = new QLabel("0", f.route);
  busy->show();
  const auto dialog = collect(f.overlays->showDialog<QString>(textDialog(""), &f.window));
  OverlayRoute* route = f.overlays->topRoute();
  // Blurred on a worker while the dialog moves in.
  ASSERT_TRUE(waitUntil([&] { return !route->backdrop().isNull(); }));
  // A pixmap's cache key changes when its content is replaced, so an equal key shows that the
  // picture was not taken again.
  const qint64 taken = route->backdrop().cacheKey();
  // The label below changes on each pass, which gives every repaint a reason to look for a newer
  // picture.
  for (int i = 1; i <= 20; ++i) {
    busy->setText(QString::number(i));
    route->repaint();
  }
  spinFor(20ms);
  EXPECT_EQ(route->backdrop().cacheKey(), taken);
  // A new size needs a new picture.
  f.window.resize(900, 600);
  ASSERT_TRUE(waitUntil([&] { return route->backdrop().cacheKey() != taken; }));
  // The device-independent size leaves out the screen's pixel ratio, so this holds on high-density
  // screens too.
  EXPECT_EQ(route->backdrop().deviceIndependentSize().toSize(), QSize(900, 600));
  // So does a change of look or language below it.
  const qint64 resized = route->backdrop().cacheKey();
  broadcastLookChange();
  ASSERT_TRUE(waitUntil([&] { return route->backdrop().cacheKey() != resized; }));
}

TEST(RouteLayer, ABlurredBackdropShowsWhatLiesUnderARouteThatOnlyDims) {
  OverlayFixture f;
  auto* below = new QWidget(f.route);
  below->setGeometry(f.window.rect());
  below->setAutoFillBackground(true);
  below->setPalette(QPalette(Qt::red));
  below->show();
  // The first dialog only dims. The second, with the default options, has to picture the red
  // widget through it.
  DialogOptions sharp;
  sharp.blurBackground = false;
  const auto first = collect(f.overlays->showDialog<QString>(textDialog(""), &f.window, sharp));
  const auto second = collect(f.overlays->showDialog<QString>(textDialog(""), &f.window));
  OverlayRoute* top = f.overlays->topRoute();
  ASSERT_TRUE(waitUntil([&] { return !top->backdrop().isNull(); }));
  const QImage picture = top->backdrop().toImage();
  ASSERT_FALSE(picture.isNull());
  // The red below, dimmed once by the first dialog's barrier.
  const QColor corner = picture.pixelColor(2, 2);
  // The limit leaves room for the dimming of the red, while the low green rules out a white or
  // grey picture.
  EXPECT_GT(corner.red(), 120);
  EXPECT_LT(corner.green(), 20);
}

TEST(MessageBar, SitsTopRightBelowTheOffsetOnThreeLinesAndGoesWithASwipe) {
  OverlayFixture f(1000, 700);
  // Two hundred words do not fit on three lines, so the text has to be cut.
  const QString longText = QStringLiteral("word ").repeated(200).trimmed();
  f.overlays->showMessage(longText, nullptr);
  f.overlays->showMessage("Next", nullptr);
  const MessageBar& bar = f.overlays->messageBar();
  // The bar slides in and grows, so the test waits for a full card and then for the motion to
  // settle before it measures.
  ASSERT_TRUE(waitUntil([&] { return bar.isVisible() && bar.cardGeometry().height() >= 54; }));
  spinFor(150ms);
  const QRect card = bar.cardGeometry();
  EXPECT_EQ(card.width(), MessageBar::maximumWidth);
  // One less than the margin alone would give, because right() is the last column inside the card.
  EXPECT_EQ(card.right(), 1000 - MessageBar::rightMargin - 1);
  EXPECT_EQ(card.top(), 56 + MessageBar::topGap);
  const QStringList lines = bar.text().linesAt(bar.text().width());
  ASSERT_EQ(lines.size(), MessageBar::maxLines);
  // The last line ends in an ellipsis, which shows that the text was shortened and not just
  // clipped.
  EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));

  // A short drag snaps back; one past a third of the card dismisses it, and the next shows.
  auto* target = const_cast<MessageBar*>(&bar);
  const QPoint start = target->rect().center();
  QTest::mousePress(target, Qt::LeftButton, {}, start);
  // 40 px is under a third of the card, so the message stays; the 300 ms afterwards let the card
  // slide back to where it was.
  QTest::mouseMove(target, start + QPoint(40, 0));
  QTest::mouseRelease(target, Qt::LeftButton, {}, start + QPoint(40, 0));
  spinFor(300ms);
  EXPECT_EQ(f.overlays->messages().shown()->text, longText);
  EXPECT_EQ(bar.cardGeometry().right(), card.right());
  QTest::mousePress(target, Qt::LeftButton, {}, start);
  // 300 px the other way passes the limit. The dismissed message makes room for the one that was
  // waiting.
  QTest::mouseMove(target, start - QPoint(300, 0));
  QTest::mouseRelease(target, Qt::LeftButton, {}, start - QPoint(300, 0));
  ASSERT_TRUE(waitUntil([&] {
    return f.overlays->messages().shown() && f.overlays->messages().shown()->text == "Next";
  }));
}

// A message that stays until it is dismissed is there to be read: its whole text, however many
// lines it takes; the passing one after it is clamped again.
TEST(MessageBar, AMessageThatStaysShowsItsWholeText) {
  OverlayFixture f(420, 700);
  // Both messages carry the same text, so only the way they were shown can explain the different
  // number of lines.
  const QString longText = QStringLiteral("word ").repeated(60).trimmed();
  const QString id = f.overlays->showMessageUntilDismissed(longText);
  f.overlays->showMessage(longText, nullptr);
  const MessageBar& bar = f.overlays->messageBar();
  ASSERT_TRUE(waitUntil([&] { return bar.isVisible(); }));
  spinFor(150ms);
  const QStringList lines = bar.text().linesAt(bar.text().width());
  EXPECT_GT(lines.size(), MessageBar::maxLines);
  // The lines break at spaces, so joined by spaces they have to give the full text, without a cut
  // or an ellipsis.
  EXPECT_EQ(lines.join(u' '), longText);
  EXPECT_GE(bar.text().height(), bar.text().heightForWidth(bar.text().width()));
  EXPECT_LE(bar.cardGeometry().bottom(), 700);

  f.overlays->dismissMessage(id);
  // Waits for the passing message to take over, since the bar shows the lasting one until then.
  ASSERT_TRUE(waitUntil([&] {
    return f.overlays->messages().shown() && !f.overlays->messages().shown()->untilDismissed;
  }));
  EXPECT_EQ(bar.text().linesAt(bar.text().width()).size(), MessageBar::maxLines);
}

TEST(DraggableSheet, OpensAtItsExtentAndADragBelowTheMinimumClosesIt) {
  OverlayFixture f(1000, 800);
  auto* sheet = new DraggableSheet(new QLabel("Nodes"), SheetExtent(0.85, 0.5, 0.95));
  const auto closed = collect(f.overlays->showDraggableSheet(sheet, &f.window));
  // The first extent is the opening height: 0.85 of 800 is 680, which puts the top at 120. The 640
  // px width is centred: (1000 - 640) / 2 = 180.
  EXPECT_EQ(sheet->geometry(), QRect(180, 120, 640, 680));
  QWidget* handle = sheet->findChild<QWidget*>("sheetDragHandle");
  ASSERT_NE(handle, nullptr);
  const QPoint grip = handle->geometry().center();
  QTest::mousePress(sheet, Qt::LeftButton, {}, grip);
  QTest::mouseMove(sheet, grip + QPoint(0, 200));
  QTest::mouseRelease(sheet, Qt::LeftButton, {}, grip + QPoint(0, 200));
  // Dragging down takes the distance off the height: 680 - 200 = 480. That is 0.6 of the window,
  // above the minimum of 0.5, so the sheet stays.
  EXPECT_EQ(sheet->geometry().height(), 480);
  EXPECT_FALSE(closed->done);
  // The handle's place is read again, because the sheet has a new size since the first drag.
  const QPoint lower = handle->geometry().center();
  QTest::mousePress(sheet, Qt::LeftButton, {}, lower);
  QTest::mouseMove(sheet, lower + QPoint(0, 150));
  QTest::mouseRelease(sheet, Qt::LeftButton, {}, lower + QPoint(0, 150));
  // 480 - 150 = 330 is below the minimum of 400, half the window, so letting go closes the sheet
  // without a result.
  ASSERT_TRUE(waitUntil([&] { return closed->done; }));
  EXPECT_EQ(closed->value, std::nullopt);
}
