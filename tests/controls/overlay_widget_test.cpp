#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "controls/action_menu.h"
#include "controls/action_menu_panel.h"
#include "controls/adaptive_sheet_scaffold.h"
#include "controls/list_item.h"
#include "controls/message_queue.h"
#include "controls/overlay_route.h"
#include "controls/pop_guard.h"
#include "controls/text_input_dialog.h"
#include "model/runtime_providers.h"
#include "overlay_fixture.h"
#include "test_support.h"

namespace {

QPushButton* buttonNamed(QWidget* root, const QString& text) {
  for (QPushButton* button : root->findChildren<QPushButton*>())
    if (button->text() == text && button->isVisible()) return button;
  return nullptr;
}

TextInputDialog* textDialog(const QString& value, Validator validator = {}) {
  TextInputDialog::Settings settings;
  settings.title = "Title";
  settings.value = value;
  settings.validator = std::move(validator);
  return new TextInputDialog(settings);
}

ListItem* row(const QString& title, ListItemDelegate delegate, Navigator* navigator,
              QWidget* parent) {
  ListItem::Settings settings;
  settings.title = title;
  settings.delegate = std::move(delegate);
  auto* item = new ListItem(settings, navigator, parent);
  item->show();
  return item;
}

QPlainTextEdit* textField(QWidget* root) { return root->findChild<QPlainTextEdit*>(); }

void typeInto(QWidget* root, const QString& text) {
  QPlainTextEdit* field = textField(root);
  field->selectAll();
  QTest::keyClicks(field, text);
}

template <typename T>
struct Awaited {
  std::optional<T> value;
  bool done = false;
};

// Shared, because a route still open when a test ends completes after the test's locals are gone.
template <typename T>
QCoro::Task<> collectInto(QCoro::Task<std::optional<T>> task, std::shared_ptr<Awaited<T>> into) {
  into->value = co_await std::move(task);
  into->done = true;
}

template <typename T>
std::shared_ptr<Awaited<T>> collect(QCoro::Task<std::optional<T>> task) {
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

  const auto escaped = collect(f.overlays->showDialog<QString>(textDialog("old"), &f.window));
  typeInto(f.topContent(), "typed");
  f.pressEscape();
  ASSERT_TRUE(waitUntil([&] { return escaped->done; }));
  EXPECT_EQ(escaped->value, std::nullopt);
  EXPECT_EQ(f.overlays->routeCount(), 0);
}

TEST(OverlayHost, InvalidInputKeepsTheDialogOpenWithTheMessage) {
  OverlayFixture f;
  const Validator port = [](const std::optional<QString>& text) -> std::optional<QString> {
    if (text && text->toInt() > 0) return std::nullopt;
    return QString("Invalid port");
  };
  const auto result = collect(f.overlays->showDialog<QString>(textDialog("7890", port), &f.window));
  typeInto(f.topContent(), "x");
  auto* error = f.topContent()->findChild<QLabel*>("fieldError");
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(error->text(), "Invalid port");
  QTest::keyClick(textField(f.topContent()), Qt::Key_Return);
  spinFor(20ms);
  EXPECT_FALSE(result->done);
  EXPECT_EQ(f.overlays->routeCount(), 1);
}

TEST(OverlayHost, BarrierTapDismissesAndAnOwnersEndClosesItsDialog) {
  OverlayFixture f;
  const auto tapped = collect(f.overlays->showDialog<QString>(textDialog(""), &f.window));
  QTest::mouseClick(f.overlays->topRoute(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(waitUntil([&] { return tapped->done; }));
  EXPECT_EQ(tapped->value, std::nullopt);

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
    EXPECT_EQ(sheet->geometry(), QRect(640, 0, 360, 700));
    const auto closers = sheet->findChildren<QToolButton*>("sheetClose");
    EXPECT_EQ(closers.size(), c.closeButtons);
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
  EXPECT_EQ(sheet->geometry().bottom(), 799);
  EXPECT_EQ(sheet->geometry().width(), 400);
  EXPECT_TRUE(sheet->findChildren<QToolButton*>("sheetClose").isEmpty());
}

TEST(OverlayHost, ActionMenuIsClampedToTheWindowAndFollowsItsTrigger) {
  OverlayFixture f(600, 400);
  auto* trigger = new QPushButton("More", f.route);
  trigger->setGeometry(4, 10, 40, 30);
  trigger->show();
  bool ran = false;
  const QList<MenuAction> actions{{"Search", [&] { ran = true; }, {}, {}},
                                  {"Disabled", {}, {}, {}},
                                  {"External fetch", {}, {}, {{"Import from URL", [] {}, {}, {}}}}};
  const auto closed = collect(ActionMenu::open(*f.overlays, trigger, actions));
  auto* panel = qobject_cast<ActionMenuPanel*>(f.topContent());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->geometry().left(), 0) << "the panel would start left of the window";
  EXPECT_EQ(panel->geometry().top(), 2);

  trigger->move(500, 300);
  f.window.resize(700, 500);
  spinFor(10ms);
  EXPECT_EQ(panel->geometry().right(), 500 + 48 - 1);
  EXPECT_LE(panel->geometry().bottom(), 499);

  EXPECT_FALSE(buttonNamed(panel, "Disabled")->isEnabled());
  QTest::mouseClick(buttonNamed(panel, "External fetch"), Qt::LeftButton);
  EXPECT_EQ(panel->level(), 1);
  EXPECT_EQ(panel->findChild<QLabel*>("menuSubTitle")->text(), "External fetch");
  QTest::mouseClick(panel->findChild<QToolButton*>("menuBack"), Qt::LeftButton);
  EXPECT_EQ(panel->level(), 0);
  EXPECT_FALSE(closed->done);
  QTest::mouseClick(buttonNamed(panel, "Search"), Qt::LeftButton);
  EXPECT_TRUE(ran);
  ASSERT_TRUE(waitUntil([&] { return closed->done; }));
}

TEST(OverlayHost, MessageBarsShowOneAtATime) {
  OverlayFixture f;
  QObject page;
  const QString first = f.overlays->messages().enqueue("Saved", std::nullopt, &page);
  f.overlays->showMessage("Check error: timeout", &page);
  auto* text = f.window.findChild<QLabel*>("messageText");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(text->text(), "Saved");
  EXPECT_EQ(f.overlays->messages().pendingCount(), 1);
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
  const auto delegate = OptionsDelegate::of<int>(
      {1, 2, 3}, "Level", 2, [](const int& v) { return QString("Level %1").arg(v); },
      [&](std::optional<int> value) { chosen = value; });
  QTest::mouseClick(row("Level", delegate, f.navigator, f.route), Qt::LeftButton);
  ListItem* line = nullptr;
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
  EXPECT_EQ(next, false);
}

TEST(Navigator, PushHandsBackWhatThePagePoppedWith) {
  OverlayFixture f;
  auto* page = new QLabel("Page");
  const auto result = collect(f.navigator->push<QString>(page));
  EXPECT_EQ(f.navigator->depth(), 1);
  EXPECT_EQ(f.navigator->topPage(), page);
  f.navigator->pop(QString("done"));
  ASSERT_TRUE(waitUntil([&] { return result->done; }));
  EXPECT_EQ(result->value, QString("done"));

  const auto escaped = collect(f.navigator->push<QString>(new QLabel("Other")));
  f.pressEscape();
  ASSERT_TRUE(waitUntil([&] { return escaped->done; }));
  EXPECT_EQ(escaped->value, std::nullopt);
  EXPECT_EQ(f.navigator->depth(), 0);
}

TEST(Navigator, EscapeClosesTheTopOverlayBeforeThePage) {
  OverlayFixture f;
  const auto page = collect(f.navigator->push<QString>(new QLabel("Page")));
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
  spinFor(10ms);
  EXPECT_EQ(asked, QStringList({"inner"}));
  EXPECT_EQ(f.navigator->depth(), 1);
  innerAllows = true;
  f.navigator->back();
  ASSERT_TRUE(waitUntil([&] { return result->done; }));
  EXPECT_EQ(asked, QStringList({"inner", "inner", "outer"}));
}

TEST(BackBlock, NestedGuardsKeepTheBlockUntilTheLastGoes) {
  OverlayFixture f;
  const auto blocked = [&] { return f.container.read(backBlockProvider); };
  BackBlock& block = f.navigator->backBlock();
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
  EXPECT_TRUE(blocked());
  spinFor(5ms);
  EXPECT_FALSE(blocked());
}
