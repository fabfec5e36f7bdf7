#pragma once

#include <QString>
#include <optional>

#include "base/json.h"

// A notice of the panel as the dashboard shows it.
struct PanelNotice {
  QString title;
  QString content;
};

// The notice the dashboard pops up and scrolls in its banner: the newest ("created_at") of those
// shown ("show" true or 1) and tagged "OpenClash" or "弹窗"; none when no notice qualifies.
std::optional<PanelNotice> dashboardNotice(const Json& notices);
// The banner's one line: the content without tags and with white space collapsed.
QString noticeBannerText(const PanelNotice& notice);
