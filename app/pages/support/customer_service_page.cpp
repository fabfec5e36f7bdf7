/*
 * Gathers the app's services for the chat pages, resolves the chat setting to an entry, and either
 * frames the entry's page or shows its message and returns null. The login route passes no user
 * data; the other reads the user and subscription from the container.
 */
#include "pages/support/customer_service_page.h"

#include <QCoreApplication>

#include "controls/adaptive_sheet_scaffold.h"

#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "pages/support/customer_service_entry.h"
#include "panel/account_providers.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "platform/preferences_store.h"
#include "state/provider_container.h"

namespace {

// Waits for the remote configuration and returns only its chat setting. The resolver is held by
// reference and must outlive the task.
QCoro::Task<QString> loadChatSetting(ApiHostResolver& resolver) {
  const RemoteConfig config = co_await resolver.loadRemoteConfig();
  const QString setting = config.crisp;
  co_return setting;
}

ChatPageServices servicesOf(const PageContext& context) {
  ApiHostResolver& resolver = context.panel.resolver();
  // The values are matched by position, so their order must follow what ChatPageServices expects.
  return {PreferencesStore::instance(),
          [&resolver]() -> std::optional<QString> {
            const auto& config = resolver.currentRemoteConfig();
            if (!config) return std::nullopt;
            return config->crisp;
          },
          [&resolver] { return loadChatSetting(resolver); },
          chooseChatFile,
          ChatAddresses::built(),
          QCoreApplication::applicationVersion(),
          context.container.read(currencySymbolProvider)};
}

}  // namespace

QWidget* makeCustomerServicePage(const PageContext& context, bool fromLogin, SheetType type) {
  const ChatPageServices services = servicesOf(context);
  const auto setting = services.currentChatSetting();
  // Having a value doubles as the "configuration loaded" flag for the login route.
  const CustomerServiceEntry entry =
      fromLogin
          ? CustomerServiceEntry::openFromLogin(setting.has_value(), setting, services)
          : CustomerServiceEntry::open(setting, context.container.read(userInfoProvider),
                                       context.container.read(subscribeInfoProvider), services);
  if (!entry.page) {
    // The opener's page is not known here: the bar lies at the foot of what is shown.
    context.overlay.showPageMessage(nullptr, pageMessage(entry.message, std::chrono::seconds(4)));
    return nullptr;
  }
  // The chat page fills the frame's body; the frame gives the back or close button.
  return new AdaptiveSheetScaffold(type, entry.page(SheetType::page),
                                   &AppMessages::onlineCustomerService);
}
