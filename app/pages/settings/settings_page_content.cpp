#include "pages/settings/settings_page_content.h"

#include "controls/adaptive_sheet_scaffold.h"
#include "pages/settings/language_following_box.h"

QWidget* settingsPageFrame(SheetType type, SettingsPageBuild build) {
  auto* frame = new LanguageFollowingBox([type, build]() -> QWidget* {
    const SettingsPageContent content = build();
    return new AdaptiveSheetScaffold(type, content.body, content.title, content.actions);
  });
  frame->setObjectName(QStringLiteral("settingsPage"));
  return frame;
}
