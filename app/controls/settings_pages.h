#pragma once

#include "controls/settings_page.h"
#include "controls/sheet_builder.h"

class QWidget;

// The settings pages and the language row, for pages of other areas; the shell implements it
// from the page targets.
class SettingsPages {
 public:
  virtual ~SettingsPages() = default;

  // Builds the page's content for the form it opens in (open it with an OpenPageDelegate or
  // Navigator::showSidePage); empty when no page target provides the page.
  virtual SheetBuilder settingsPage(SettingsPage page) = 0;
  // The language row of the tools page's settings section; null when not provided.
  virtual QWidget* makeLanguageRow(QWidget* parent) = 0;
};
