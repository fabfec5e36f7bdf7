// The layout modes and the navigation items offered in them.
#pragma once

#include <QList>
#include <optional>

#include "model/navigation_item.h"
#include "model/page_label.h"
#include "model/view_mode.h"
#include "base/json.h"

// 600 or less is mobile, up to 840 laptop, wider (or not a number) desktop.
ViewMode viewModeOf(double viewWidth);

// 56 below the top, plus the title band that the mobile layout shows on macOS 11 and later.
double overlayTopOffset(bool isMobileView, int macosMajorVersion);

// The six items in their order; logs is offered only with the logs switch on, more only with
// remote links.
QList<NavigationItem> buildNavigationItems(bool openLogs = false, bool hasRemoteLinks = false);

// Whether the remote configuration (its JSON object) has a "More" text or a carousel image.
bool hasRemoteLinks(const std::optional<Json>& remoteConfig);

// The items of the layout for the width: desktop above 600 (laptop counts as desktop).
QList<NavigationItem> currentNavigationItems(double viewWidth, const QList<NavigationItem>& items);

// The items of the "more" section: those offered there and not given a place of their own.
QList<NavigationItem> moreToolsItems(ViewMode viewMode, const QList<NavigationItem>& items);

// The position of the first item with the label, or 0.
int navigationIndexOf(PageLabel label, const QList<NavigationItem>& items);
