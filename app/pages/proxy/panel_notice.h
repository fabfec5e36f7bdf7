#pragma once

#include <QString>
#include <optional>

#include "base/json.h"

// A notice of the panel as the dashboard shows it.
struct PanelNotice {
  QString title;
  QString content;
};

// Of the notices shown ("show" true or 1) and tagged "OpenClash" or "弹窗": the newest
// ("created_at"), which the banner scrolls, and the first in the panel's order, which pops up;
// none when no notice qualifies.
std::optional<PanelNotice> dashboardNotice(const Json& notices);
std::optional<PanelNotice> popupNotice(const Json& notices);
// The banner's one line: the content without tags and with white space collapsed; Markdown
// content as the text it shows, without its marks.
QString noticeBannerText(const PanelNotice& notice);
