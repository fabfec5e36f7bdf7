/*
 * Builds one wide button from child labels and colours them all from the scheme's error colour.
 * That colour is read once during construction, and the click is left to whoever connects to the
 * button's own signal.
 */
#include "pages/account/logout_card.h"

#include <QHBoxLayout>
#include <QLabel>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/account/account_icons.h"

namespace {

// Out of 255, so the card background is the error colour at about 12 % opacity.
constexpr int kTintAlpha = 30;

}  // namespace

LogoutCard::LogoutCard(QWidget* parent) : QPushButton(parent) {
  setObjectName(QStringLiteral("logoutCard"));
  // The visible word sits in a child label and the button's own text stays empty, so assistive
  // tools need the name set here.
  setAccessibleName(appMessages().logout());
  setCursor(Qt::PointingHandCursor);
  const QColor error = QColor::fromRgba(themeSchemeOf(*this).error);
  setStyleSheet(QStringLiteral("#logoutCard { background: rgba(%1, %2, %3, %4); border: none; "
                               "border-radius: 16px; min-height: 48px; }")
                    .arg(error.red())
                    .arg(error.green())
                    .arg(error.blue())
                    .arg(kTintAlpha));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  auto* icon = new QLabel(this);
  icon->setPixmap(MaterialIcon::pixmap(account_icons::logout, error, 22));
  row->addWidget(icon);
  auto* text = textLabel(&AppMessages::logout, this);
  text->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(error.name()));
  row->addWidget(text, 1);
  auto* arrow = new QLabel(this);
  arrow->setPixmap(MaterialIcon::pixmap(account_icons::chevronRight, error, 18));
  row->addWidget(arrow);
}
