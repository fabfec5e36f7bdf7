/*
 * Builds a scrolling list of rows that open other pages, in up to three sections. The constructor
 * sets up the scaffold and scroll area once and leaves rows_ as the part that changes; rebuild
 * empties it and fills it again from moreRows, settingsRows and otherRows. That happens at the end
 * of construction, when the navigation selection changes and when developer mode is switched. The
 * row methods read providers and pages_ afresh each time, so whether a row appears is decided
 * there.
 */
#include "pages/proxy/tools_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controls/adaptive_sheet_scaffold.h"
#include "controls/clear_layout.h"
#include "controls/list_item.h"
#include "controls/look_bindings.h"
#include "controls/navigation_icon.h"
#include "controls/page_context.h"
#include "controls/section_header.h"
#include "controls/settings_pages.h"
#include "controls/settings_section.h"
#include "l10n/message_catalogue.h"
#include "l10n/message_lookup.h"
#include "model/layout_providers.h"
#include "model/settings_providers.h"
#include "pages/proxy/proxy_page_icons.h"
#include "state/provider_container.h"

ToolsPage::ToolsPage(PageContext& context, Pages pages, SheetType type, QWidget* parent)
    : QWidget(parent), context_(context), pages_(std::move(pages)), rows_(new QVBoxLayout) {
  setObjectName(QStringLiteral("toolsPage"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 20);
  column->setSpacing(0);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  // rows_ is a layout of its own, so rebuild can clear it without removing the stretch below,
  // which keeps the rows at the top.
  column->addLayout(rows_);
  column->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidget(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(new AdaptiveSheetScaffold(type, scroll, &AppMessages::tools, {}, this));

  ProviderContainer& container = context_.container;
  subscriptions_.push_back(container.listen(moreToolsSelectorStateProvider,
                                            [this](const auto&, const auto&) { rebuild(); }));
  subscriptions_.push_back(container.listen(
      appSettingProvider, [this](const AppSettingProps& previous, const AppSettingProps& next) {
        // The provider carries the whole set of app settings, but developerMode is the one value
        // from it that decides which rows exist.
        if (previous.developerMode != next.developerMode) rebuild();
      }));
  // The first fill; it needs rows_ to be in place and works the same as each later one.
  rebuild();
}

ToolsPage::~ToolsPage() = default;

void ToolsPage::rebuild() {
  // The old rows must go first, or each rebuild would add a second set below them.
  clearLayout(*rows_);
  QList<QWidget*> rows = moreRows();
  rows += buildSection(settingsRows(), &AppMessages::settings);
  rows += buildSection(otherRows(), &AppMessages::other);
  for (QWidget* row : std::as_const(rows)) rows_->addWidget(row);
}

namespace {

// Makes one list row with an icon that opens a page when used. page is taken by value and moved
// into the delegate, so the row keeps its own builder; maxWidth and blur are passed on for the
// opened page.
QWidget* pageRow(Navigator& navigator, char32_t icon, UiText title, UiText subtitle,
                 SheetBuilder page, int maxWidth, bool blur) {
  auto* leading = new QLabel;
  bindIcon(*leading, icon, &ColorScheme::onSurfaceVariant);
  ListItem::Settings settings;
  settings.leading = leading;
  settings.title = title;
  settings.subtitle = subtitle;
  settings.padding = QMargins(16, 0, 16, 0);
  settings.minVerticalPadding = 12;
  settings.delegate = OpenPageDelegate{std::move(page), maxWidth, blur, false, {}};
  return new ListItem(settings, &navigator);
}

}  // namespace

QList<QWidget*> ToolsPage::moreRows() {
  const QList<NavigationItem> items =
      context_.container.read(moreToolsSelectorStateProvider).navigationItems;
  // With no items, or no function to make their pages, the whole section is left out, its header
  // included.
  if (items.isEmpty() || !pages_.navigationPage) return {};
  QList<QWidget*> rows;
  for (const NavigationItem& item : items) {
    // Label, key and description are copied out of item because the lambdas below run after items
    // is gone.
    const PageLabel label = item.label;
    // The name of the enum member is the key under which the title is looked up.
    const QString key = QString::fromLatin1(enumMemberName(label).data());
    const std::optional<QString> description = item.description;
    // The lookup sits in a lambda, so it runs when the text is asked for; an item without a
    // description gets an empty subtitle.
    const UiText subtitle =
        description ? UiText([description] { return lookupMessage(*description, *description); })
                    : UiText();
    // Each row's builder holds a copy of the function and so does not reach back into this page.
    auto make = pages_.navigationPage;
    rows.append(pageRow(
        context_.navigator, navigationIcon(label), [key] { return lookupMessage(key, key); },
        subtitle, [make, label](SheetType) { return make(label); }, 400, false));
  }
  // Built without a title, unlike the other two sections; the header is put in front by hand.
  QList<QWidget*> section = buildSection(rows);
  section.prepend(new SectionHeader(&AppMessages::more));
  return section;
}

QList<QWidget*> ToolsPage::settingsRows() {
  QList<QWidget*> rows;
  // The language row of the settings area heads the section.
  if (QWidget* language = context_.settingsPages.makeLanguageRow(nullptr)) rows.append(language);
  // page is a reference into pages_, which outlives this local table; pageRow then receives a
  // copy. The order of the entries is the order on screen.
  const struct {
    const SheetBuilder& page;
    char32_t icon;
    UiText title;
    UiText subtitle;
    int width;
  } entries[] = {
      {pages_.theme, proxyPageIcons::theme, &AppMessages::theme, &AppMessages::themeDesc, 350},
      {pages_.basicConfig, proxyPageIcons::basicConfig, &AppMessages::basicConfig,
       &AppMessages::basicConfigDesc, 400},
      {pages_.advancedConfig, proxyPageIcons::advancedConfig, &AppMessages::advancedConfig,
       &AppMessages::advancedConfigDesc, 400},
      {pages_.application, proxyPageIcons::application, &AppMessages::application,
       &AppMessages::applicationDesc, 400}};
  // An entry whose builder is empty gets no row.
  for (const auto& entry : entries)
    if (entry.page)
      rows.append(pageRow(context_.navigator, entry.icon, entry.title, entry.subtitle, entry.page,
                          entry.width, true));
  return rows;
}

QList<QWidget*> ToolsPage::otherRows() {
  QList<QWidget*> rows;
  // Needs both the setting and a page to open; this check is why the constructor rebuilds on a
  // change of developerMode.
  if (context_.container.read(appSettingProvider).developerMode && pages_.developer)
    rows.append(pageRow(context_.navigator, proxyPageIcons::developer, &AppMessages::developerMode,
                        {}, pages_.developer, 400, true));
  if (pages_.about)
    rows.append(pageRow(context_.navigator, proxyPageIcons::about, &AppMessages::about, {},
                        pages_.about, 350, true));
  return rows;
}

// Reads the titles back from the widgets in the layout, so the result matches what the last
// rebuild put there.
QStringList ToolsPage::rowTitles() const {
  QStringList titles;
  for (int i = 0; i < rows_->count(); ++i) {
    QWidget* row = rows_->itemAt(i)->widget();
    // qobject_cast gives null for another type, so a widget that is neither a list item nor a
    // header adds no title.
    if (auto* item = qobject_cast<ListItem*>(row))
      titles.append(item->title());
    else if (auto* header = qobject_cast<SectionHeader*>(row))
      titles.append(header->text());
  }
  return titles;
}
