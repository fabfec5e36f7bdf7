#pragma once

#include "pages/settings/settings_page_content.h"

struct PageContext;

// The switches of the app's own behaviour, each writing one field of the app settings.
SettingsPageContent applicationSettingsPage(PageContext& context);
