/*
 * Maps the chat setting to a builder for the matching chat page, or to a message with an empty
 * builder. The page itself is created only when the builder is called.
 */
#include "pages/support/customer_service_entry.h"

#include "l10n/message_catalogue.h"
#include "pages/support/chatwoot_chat_page.h"
#include "pages/support/crisp_chat_page.h"
#include "pages/support/customer_service_setting.h"
#include "pages/support/salesmartly_chat_page.h"

CustomerServiceEntry CustomerServiceEntry::open(const std::optional<QString>& setting,
                                                const std::optional<UserInfo>& user,
                                                const std::optional<SubscribeInfo>& subscription,
                                                const ChatPageServices& services) {
  const auto recognised = CustomerServiceSetting::of(setting);
  if (!recognised.target) return {{}, recognised.message};
  const ChatTarget target = *recognised.target;
  // The captures are copies because the builder can run after open() has returned and its
  // reference parameters are gone.
  return {[target, user, subscription, services](SheetType) -> QWidget* {
            if (const auto* chatwoot = std::get_if<ChatwootTarget>(&target)) {
              return new ChatwootChatPage(chatwoot->baseUrl, chatwoot->websiteToken, user,
                                          subscription, services);
            }
            if (const auto* salesmartly = std::get_if<SalesmartlyTarget>(&target)) {
              return new SalesmartlyChatPage(salesmartly->chatUrl, user, services);
            }
            // Crisp is what remains once the other two are ruled out, so a new ChatTarget
            // alternative needs its own branch above.
            return new CrispChatPage(user, subscription, services);
          },
          {}};
}

CustomerServiceEntry CustomerServiceEntry::openFromLogin(bool configLoaded,
                                                         const std::optional<QString>& setting,
                                                         const ChatPageServices& services) {
  // Tested before the setting is parsed, since a missing setting would otherwise give the message
  // for an empty one.
  if (!configLoaded) return {{}, appMessages().configLoading()};
  return open(setting, std::nullopt, std::nullopt, services);
}
