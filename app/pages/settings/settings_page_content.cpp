/*
 * Calls the builder once and wraps the title, body and actions it returns in an adaptive sheet
 * scaffold.
 */
#include "pages/settings/settings_page_content.h"

#include "controls/adaptive_sheet_scaffold.h"

QWidget* settingsPageFrame(SheetType type, SettingsPageBuild build) {
  const SettingsPageContent content = build();
  auto* frame = new AdaptiveSheetScaffold(type, content.body, content.title, content.actions);
  frame->setObjectName(QStringLiteral("settingsPage"));
  return frame;
}
