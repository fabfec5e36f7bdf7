#include "pages/proxy/tools_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/list_item.h"
#include "controls/material_icon.h"
#include "controls/page_context.h"
#include "controls/section_header.h"
#include "controls/settings_section.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "l10n/message_lookup.h"
#include "model/layout_providers.h"
#include "model/settings_providers.h"
#include "pages/proxy/private/titled_scroll_page.h"
#include "pages/proxy/proxy_page_icons.h"
#include "state/provider_container.h"

namespace {

const QList<std::optional<QString>> kLocales{
    std::nullopt,         QStringLiteral("en"), QStringLiteral("ja"),    QStringLiteral("ko"),
    QStringLiteral("ru"), QStringLiteral("vi"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW")};

QString localeText(const std::optional<QString>& locale) {
  return locale ? lookupMessage(*locale, *locale) : appMessages().defaultText();
}

}  // namespace

ToolsPage::ToolsPage(PageContext& context, Pages pages, QWidget* parent)
    : QWidget(parent), context_(context), pages_(std::move(pages)), rows_(new QVBoxLayout) {
  setObjectName(QStringLiteral("toolsPage"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 20);
  column->setSpacing(0);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  column->addLayout(rows_);
  column->addStretch(1);
  layOutTitledScrollPage(*this, appMessages().tools(), false, body);

  ProviderContainer& container = context_.container;
  subscriptions_.push_back(container.listen(moreToolsSelectorStateProvider,
                                            [this](const auto&, const auto&) { rebuild(); }));
  subscriptions_.push_back(container.listen(
      appSettingProvider, [this](const AppSettingProps& previous, const AppSettingProps& next) {
        if (previous.locale != next.locale || previous.developerMode != next.developerMode)
          rebuild();
      }));
  rebuild();
}

ToolsPage::~ToolsPage() = default;

void ToolsPage::rebuild() {
  while (QLayoutItem* item = rows_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  QList<QWidget*> rows = moreRows();
  rows += buildSection(settingsRows(), appMessages().settings());
  rows += buildSection(otherRows(), appMessages().other());
  for (QWidget* row : std::as_const(rows)) rows_->addWidget(row);
}

namespace {

QWidget* pageRow(Navigator& navigator, char32_t icon, const QString& title,
                 const std::optional<QString>& subtitle, SheetBuilder page, int maxWidth, bool blur,
                 const QColor& iconColour) {
  auto* leading = new QLabel;
  leading->setPixmap(MaterialIcon::icon(icon, iconColour).pixmap(24, 24));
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
  if (items.isEmpty() || !pages_.navigationPage) return {};
  const QColor colour = QColor::fromRgba(themeSchemeOf(*this).onSurfaceVariant);
  QList<QWidget*> rows;
  for (const NavigationItem& item : items) {
    const PageLabel label = item.label;
    const QString key = QString::fromLatin1(enumMemberName(label).data());
    const std::optional<QString> subtitle =
        item.description
            ? std::optional<QString>(lookupMessage(*item.description, *item.description))
            : std::nullopt;
    auto make = pages_.navigationPage;
    rows.append(pageRow(
        context_.navigator, char32_t(item.icon), lookupMessage(key, key), subtitle,
        [make, label](SheetType) { return make(label); }, 400, false, colour));
  }
  QList<QWidget*> section = buildSection(rows);
  section.prepend(new SectionHeader(appMessages().more()));
  return section;
}

QList<QWidget*> ToolsPage::settingsRows() {
  const QColor colour = QColor::fromRgba(themeSchemeOf(*this).onSurfaceVariant);
  QList<QWidget*> rows;
  const std::optional<QString> locale = context_.container.read(appSettingProvider).locale;
  auto* leading = new QLabel;
  leading->setPixmap(MaterialIcon::icon(proxyPageIcons::language, colour).pixmap(24, 24));
  ListItem::Settings language;
  language.leading = leading;
  language.title = appMessages().language();
  language.subtitle = localeText(locale);
  language.delegate = OptionsDelegate::of<std::optional<QString>>(
      kLocales, appMessages().language(), locale,
      [](const std::optional<QString>& option) { return localeText(option); },
      [this](std::optional<std::optional<QString>> chosen) {
        if (!chosen) return;
        AppSettingProps settings = context_.container.read(appSettingProvider);
        settings.locale = *chosen;
        context_.container.notifier(appSettingProvider).setState(settings);
      });
  auto* languageRow = new ListItem(language, &context_.navigator);
  languageRow->setObjectName(QStringLiteral("toolsLanguage"));
  rows.append(languageRow);
  const struct {
    const SheetBuilder& page;
    char32_t icon;
    QString title;
    QString subtitle;
    int width;
  } entries[] = {
      {pages_.theme, proxyPageIcons::theme, appMessages().theme(), appMessages().themeDesc(), 350},
      {pages_.basicConfig, proxyPageIcons::basicConfig, appMessages().basicConfig(),
       appMessages().basicConfigDesc(), 400},
      {pages_.advancedConfig, proxyPageIcons::advancedConfig, appMessages().advancedConfig(),
       appMessages().advancedConfigDesc(), 400},
      {pages_.application, proxyPageIcons::application, appMessages().application(),
       appMessages().applicationDesc(), 400}};
  for (const auto& entry : entries)
    if (entry.page)
      rows.append(pageRow(context_.navigator, entry.icon, entry.title, entry.subtitle, entry.page,
                          entry.width, true, colour));
  return rows;
}

QList<QWidget*> ToolsPage::otherRows() {
  const QColor colour = QColor::fromRgba(themeSchemeOf(*this).onSurfaceVariant);
  QList<QWidget*> rows;
  if (context_.container.read(appSettingProvider).developerMode && pages_.developer)
    rows.append(pageRow(context_.navigator, proxyPageIcons::developer,
                        appMessages().developerMode(), std::nullopt, pages_.developer, 400, true,
                        colour));
  if (pages_.about)
    rows.append(pageRow(context_.navigator, proxyPageIcons::about, appMessages().about(),
                        std::nullopt, pages_.about, 350, true, colour));
  return rows;
}

QStringList ToolsPage::rowTitles() const {
  QStringList titles;
  for (int i = 0; i < rows_->count(); ++i) {
    QWidget* row = rows_->itemAt(i)->widget();
    if (auto* item = qobject_cast<ListItem*>(row))
      titles.append(item->title());
    else if (auto* header = qobject_cast<SectionHeader*>(row))
      titles.append(header->text());
  }
  return titles;
}
