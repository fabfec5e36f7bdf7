/*
 * Builds the about page from a header card with version badge and description, a divider and an
 * update button, all in one scrolling column. The badge calls back into the page to turn developer
 * mode on, and the button starts an update check through the page context. Settings are changed
 * through the provider container, not in the page.
 */
#include "pages/proxy/about_page.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/page_context.h"
#include "controls/theme.h"
#include "controls/update_checker.h"
#include "core/app_shell.h"
#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "pages/proxy/about_header_card.h"
#include "pages/proxy/private/titled_scroll_page.h"
#include "pages/proxy/proxy_page_icons.h"
#include "pages/proxy/version_badge.h"
#include "state/provider_container.h"

namespace {

// Writes a colour as style sheet text: white with alpha 1 gives "rgba(255,255,255,1)". The colour
// is a copy, so setting its alpha leaves the caller's colour as it was.
QString rgba(QColor color, qreal alpha) {
  color.setAlphaF(float(alpha));
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alphaF());
}

}  // namespace

AboutPage::AboutPage(PageContext& context, MultiTapDetector::Clock clock, QWidget* parent)
    : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("aboutPage"));
  auto* header = new AboutHeaderCard;
  // The badge gets the clock and the callback that turns developer mode on, and has the header as
  // its parent.
  badge_ = new VersionBadge(
      context.updates.installedVersion(), std::move(clock), [this] { enableDeveloperMode(); },
      header);
  auto* description = textLabel(&AppMessages::desc);
  description->setObjectName(QStringLiteral("aboutDescription"));
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignCenter);
  // A style sheet holds fixed colour values, so it is put together from the look passed in. One
  // colour serves all three uses: full for the text, 0.15 for the background and 0.2 for the
  // border.
  followLook(*description, [description](const Look& look) {
    const QColor onContainer = look.color(&ColorScheme::onPrimaryContainer);
    description->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3;"
                       " border-radius: 16px; padding: 16px; font-weight: 500; }")
            .arg(rgba(onContainer, 1), rgba(onContainer, 0.15), rgba(onContainer, 0.2)));
  });
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(20, 20, 20, 20);
  headerColumn->setSpacing(30);
  // This stretch and the equal one at the end centre the badge and description when the header is
  // taller than they need.
  headerColumn->addStretch(1);
  headerColumn->addWidget(badge_, 0, Qt::AlignHCenter);
  headerColumn->addWidget(description);
  headerColumn->addStretch(1);

  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  divider->setForegroundRole(QPalette::Mid);

  auto* update = textButton(&AppMessages::checkUpdate);
  update->setObjectName(QStringLiteral("aboutCheckUpdate"));
  update->setFlat(true);
  bindIcon(*update, proxyPageIcons::update, &ColorScheme::primary, 40);
  update->setIconSize(QSize(40, 40));
  bindPixelFont(*update, 16, QFont::DemiBold);
  update->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 12px 16px; }"));
  connect(update, &QPushButton::clicked, this, [this] { context_.updates.checkForUpdates(); });

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  column->addWidget(header);
  column->addSpacing(24);
  column->addWidget(divider);
  column->addSpacing(16);
  column->addWidget(update);
  // Takes up the spare height, so the content stays at the top.
  column->addStretch(1);
  layOutTitledScrollPage(*this, &AppMessages::about, true, body);
}

// Reads the whole settings value, changes one field and writes it all back, so the other settings
// are kept. Running it with the mode already on changes nothing but shows the message again.
void AboutPage::enableDeveloperMode() {
  AppSettingProps settings = context_.container.read(appSettingProvider);
  settings.developerMode = true;
  context_.container.notifier(appSettingProvider).setState(settings);
  context_.shell.showAppMessage(appMessages().developerModeEnableTip());
}
