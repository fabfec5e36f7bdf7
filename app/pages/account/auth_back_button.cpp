#include "pages/account/auth_back_button.h"

#include "controls/material_icon.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"

AuthBackButton::AuthBackButton(QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("backButton"));
  setIcon(MaterialIcon::icon(MaterialIcon::arrowBack,
                             QColor::fromRgba(themeSchemeOf(*this).onPrimary)));
  setIconSize({24, 24});
  setAccessibleName(appMessages().back());
}
