#pragma once

#include "pages/settings/settings_page_content.h"

struct PageContext;

// The core settings that apply to every profile, one row a setting.
SettingsPageContent basicConfigPage(PageContext& context);
