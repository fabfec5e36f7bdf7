/*
 * Builds the parts of settings rows that need no provider: their texts with an icon in the theme's
 * colour, rows that open a page or run an action, and the delegate that editors open with.
 */
#include "pages/settings/settings_rows.h"

#include <QLabel>
#include <QPointer>
#include <memory>

#include "controls/look_bindings.h"
#include "controls/navigator.h"

namespace {

constexpr int editorWidth = 400;
constexpr int iconSize = 24;

}  // namespace

ListItem::Settings SettingsRows::text(UiText title, UiText subtitle, std::optional<char32_t> icon) {
  ListItem::Settings settings;
  settings.title = std::move(title);
  settings.subtitle = std::move(subtitle);
  if (icon) {
    auto* leading = new QLabel;
    leading->setObjectName(QStringLiteral("rowIcon"));
    bindIcon(*leading, *icon, &ColorScheme::onSurface, iconSize);
    settings.leading = leading;
  }
  return settings;
}

ListItem* SettingsRows::pageRow(ListItem::Settings settings, SheetBuilder page) {
  settings.delegate = editorPage(false, std::move(page));
  return new ListItem(std::move(settings), &context_.navigator);
}

ListItem* SettingsRows::tapRow(ListItem::Settings settings, std::function<void(ListItem&)> onTap) {
  // The tap handler is made before the row exists, so it shares a pointer that is filled in once
  // the row is constructed. The QPointer turns null when the row is destroyed, and a tap is then
  // ignored.
  auto tapped = std::make_shared<QPointer<ListItem>>();
  settings.onTap = [tapped, onTap] {
    if (*tapped) onTap(**tapped);
  };
  auto* row = new ListItem(std::move(settings), &context_.navigator);
  *tapped = row;
  return row;
}

OpenPageDelegate SettingsRows::editorPage(bool fullPage, SheetBuilder page) {
  OpenPageDelegate delegate;
  delegate.page = std::move(page);
  if (fullPage)
    delegate.forcePage = true;
  else
    delegate.maxWidth = editorWidth;
  return delegate;
}
