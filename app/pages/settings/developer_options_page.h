#pragma once

#include "pages/settings/settings_page_content.h"

struct PageContext;

// Developer mode's switch, the in-app log, the core's log level and the diagnosis actions.
SettingsPageContent developerOptionsPage(PageContext& context);
