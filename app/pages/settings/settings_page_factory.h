#pragma once

#include "controls/settings_page.h"
#include "model/sheet_type.h"

class QWidget;
struct PageContext;

// Whether this target provides the page (the added rules and scripts pages are another's).
bool providesSettingsPage(SettingsPage page);
// The page's content for the form it opens in; null when this target does not provide it.
QWidget* makeSettingsPage(SettingsPage page, SheetType type, PageContext& context);
// The language row of the tools page's settings section.
QWidget* makeLanguageRow(PageContext& context, QWidget* parent);
