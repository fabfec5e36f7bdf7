/*
 * Works out which pages the navigation offers at a given window width. buildNavigationItems makes
 * the full list, each item with the places it may appear in; currentNavigationItems and
 * moreToolsItems filter that list, and navigationIndexOf finds a page in the result.
 */
#include "model/navigation.h"

#include <cmath>

ViewMode viewModeOf(double viewWidth) {
  // NaN fails both comparisons, so without its own test it would fall through to mobile. A width
  // of 840 is still laptop, 841 is desktop.
  if (std::isnan(viewWidth) || viewWidth > 840) return ViewMode::desktop;
  return viewWidth > 600 ? ViewMode::laptop : ViewMode::mobile;
}

double overlayTopOffset(bool isMobileView, int macosMajorVersion) {
  // Mobile on version 11 gives 56 + 28 = 84; version 10 keeps 56.
  return 56 + (macosMajorVersion > 10 && isMobileView ? 28 : 0);
}

QList<NavigationItem> buildNavigationItems(bool openLogs, bool hasRemoteLinks) {
  using enum NavigationItemMode;
  const auto key = [](const char* text) {
    return std::optional<QString>(QString::fromLatin1(text));
  };
  // An item that is switched off stays in the list with no modes, so both filters drop it.
  const QList<NavigationItemMode> none;
  return {
      {0xF079C, PageLabel::dashboard, std::nullopt, true, std::nullopt, {mobile, desktop}},
      {0xE609, PageLabel::resources, key("resourcesDesc"), true, std::nullopt, {more}},
      {0xE115, PageLabel::logs, key("logsDesc"), true, std::nullopt,
       openLogs ? QList<NavigationItemMode>{desktop, more} : none},
      {0xE60A, PageLabel::plans, key("plansDesc"), true, std::nullopt, {desktop, mobile}},
      {0xE248, PageLabel::more, key("moreDesc"), true, std::nullopt,
       hasRemoteLinks ? QList<NavigationItemMode>{desktop, mobile} : none},
      {0xE491, PageLabel::profile, key("profileDesc"), true, std::nullopt, {desktop, mobile}},
  };
}

bool hasRemoteLinks(const std::optional<Json>& remoteConfig) {
  if (!remoteConfig || !remoteConfig->is_object()) return false;
  const auto nonEmptyText = [](const Json& object, const char* key) {
    const auto it = object.find(key);
    // The type test must come before get_ref, which throws when the value is not a string.
    return it != object.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
  };
  if (nonEmptyText(*remoteConfig, "More")) return true;
  const auto carousel = remoteConfig->find("Carousel");
  if (carousel == remoteConfig->end() || !carousel->is_array()) return false;
  for (const Json& entry : *carousel)
    if (entry.is_object() && nonEmptyText(entry, "Carouselimages")) return true;
  return false;
}

QList<NavigationItem> currentNavigationItems(double viewWidth, const QList<NavigationItem>& items) {
  const bool desktop = std::isnan(viewWidth) || viewWidth > 600;
  const NavigationItemMode mode =
      desktop ? NavigationItemMode::desktop : NavigationItemMode::mobile;
  QList<NavigationItem> out;
  for (const NavigationItem& item : items)
    if (item.modes.contains(mode)) out.append(item);
  return out;
}

QList<NavigationItem> moreToolsItems(ViewMode viewMode, const QList<NavigationItem>& items) {
  QList<NavigationItem> out;
  for (const NavigationItem& item : items) {
    if (!item.modes.contains(NavigationItemMode::more)) continue;
    // An item with a desktop place moves under More only in the mobile layout, as logs does;
    // resources has no such place and is listed in every layout.
    if (!item.modes.contains(NavigationItemMode::desktop) || viewMode == ViewMode::mobile)
      out.append(item);
  }
  return out;
}

int navigationIndexOf(PageLabel label, const QList<NavigationItem>& items) {
  for (qsizetype i = 0; i < items.size(); ++i)
    if (items[i].label == label) return int(i);
  // 0 also stands for no match and for an empty list, so it does not prove that the item is there.
  return 0;
}
