/*
 * Builds the window, overlays, navigator and page context that the settings tests run in, and
 * finds and operates the widgets on them. open() puts a page in a side sheet, and the lookups then
 * search the content of the top route unless told otherwise. After a dialog opens, a bare row() or
 * button() therefore sees the dialog and not the page.
 */
#include "settings_page_fixture.h"

#include "controls/overlay_route.h"
#include "model/runtime_providers.h"
#include "pages/settings/settings_page_factory.h"

SheetBuilder TargetSettingsPages::settingsPage(SettingsPage page) {
  if (!providesSettingsPage(page)) return {};
  // The context does not exist yet when the pages object is constructed. The builder keeps a
  // reference to the fixture's pointer and reads it only when it runs, by which time the
  // constructor has set it.
  PageContext*& context = context_;
  return [&context, page](SheetType type) { return makeSettingsPage(page, type, *context); };
}

QWidget* TargetSettingsPages::makeLanguageRow(QWidget* parent) {
  return ::makeLanguageRow(*context_, parent);
}

SettingsPageTest::SettingsPageTest() : area(new QWidget(&window)) {
  container.setStartValue(viewSizeProvider, Size{1000, 700});
  window.resize(1000, 700);
  area->setGeometry(window.rect());
  overlays = new OverlayHost(&window, container);
  navigator = new Navigator(*overlays);
  context = std::make_unique<PageContext>(
      PageContext{container, controller, *client, *navigator, *overlays, routes, shell, panel,
                  session, signIn, accountData, runtime, updates, pages, maintenance, routes});
  // The context refers to pages and pages needs the context, so the circle is closed here through
  // the pointer. No page may be built before this line.
  contextPointer = context.get();
  window.show();
  window.activateWindow();
  [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
}

// Members are destroyed in reverse order, the context before the window. Open pages are dismissed
// first, while what they refer to still exists.
SettingsPageTest::~SettingsPageTest() {
  while (overlays->routeCount() > 0) overlays->topRoute()->dismiss();
}

QWidget* SettingsPageTest::open(SettingsPage page) {
  SidePageOptions options;
  options.maxWidth = 400;
  auto opening = navigator->showSidePage(options, pages.settingsPage(page), &window);
  QWidget* shown = top();
  return shown;
}

QWidget* SettingsPageTest::top() const {
  OverlayRoute* route = overlays->topRoute();
  return route ? route->content() : nullptr;
}

// isHidden() looks at the item's own state, so a row inside a hidden parent is still found.
// button() asks isVisible(), which needs shown parents as well.
ListItem* SettingsPageTest::row(const QString& title, QWidget* inside) const {
  QWidget* root = inside ? inside : top();
  for (ListItem* item : root->findChildren<ListItem*>())
    if (item->title() == title && !item->isHidden()) return item;
  return nullptr;
}

QPushButton* SettingsPageTest::button(const QString& text, QWidget* inside) const {
  QWidget* root = inside ? inside : top();
  for (QPushButton* candidate : root->findChildren<QPushButton*>())
    if (candidate->text() == text && candidate->isVisible()) return candidate;
  return nullptr;
}

void SettingsPageTest::submitText(const QString& text) {
  auto* field = top()->findChild<QPlainTextEdit*>();
  field->setPlainText(text);
  click(button(QStringLiteral("Submit")));
}

void SettingsPageTest::choose(const QString& text) { click(row(text)); }

// The count must match exactly and includes the page's own sheet: 1 leaves just the page, 0 leaves
// nothing.
bool SettingsPageTest::waitForOverlays(int count) {
  return waitUntil([&] { return overlays->routeCount() == count; });
}
