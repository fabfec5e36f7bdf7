/*
 * Ends the login step by step, taking what it needs from the services copy in the coroutine's own
 * frame. The route change comes last, so the login screen opens only once the preferences, flags
 * and badges are cleared.
 */
#include "pages/account/password_change_sign_out.h"

#include "base/app_logger.h"
#include "controls/app_routes.h"
#include "controls/overlay_host.h"
#include "l10n/message_catalogue.h"
#include "model/profile.h"
#include "model/proxy_providers.h"
#include "panel/account_badges.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "profiles/subscription_profile.h"
#include "state/provider_container.h"

QCoro::Task<> signOutAfterPasswordChange(AccountServices services) {
  services.overlay.showMessage(appMessages().changePasswordSuccess(), &services.overlay);
  const QList<Profile> profiles = services.container.read(profilesProvider);
  if (findProfileById(profiles, subscriptionProfileId)) {
    // A failed deletion is logged and swallowed, so a profile that cannot be removed does not
    // block the sign-out.
    try {
      co_await services.deleteProfile(subscriptionProfileId);
      appLog(QStringLiteral("已清除订阅配置文件"));
    } catch (...) {
      appLog(QStringLiteral("清除订阅配置失败: ") + failureTextForm(std::current_exception()));
    }
  }
  SessionStore& session = services.session;
  co_await session.clearAuthPreferences();
  co_await session.resetCurrencySymbol();
  session.noticePopupShown = false;
  session.checkInReminderDone = false;
  AccountBadges::instance().resetAccountBadges();
  services.routes.replaceRoute(QStringLiteral("/login"));
}
