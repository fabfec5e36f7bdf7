#pragma once

#include "pages/settings/settings_page_content.h"

struct PageContext;

// The entries of the network, DNS, added rules and script pages.
SettingsPageContent advancedConfigPage(PageContext& context);
// The DNS page with its reset button.
SettingsPageContent dnsPage(PageContext& context);
// The network page.
SettingsPageContent networkPage(PageContext& context);
