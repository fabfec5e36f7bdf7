#pragma once

#include <QString>
#include <optional>

#include "controls/sheet_builder.h"
#include "pages/support/chat_page_services.h"
#include "panel/subscribe_info.h"
#include "panel/user_info.h"

// The chat page the remote configuration's chat setting names, or the message to show instead.
// `user` and `subscription` are the signed-in user's (both none from the login screen).
struct CustomerServiceEntry {
  SheetBuilder page;
  QString message;

  static CustomerServiceEntry open(const std::optional<QString>& setting,
                                   const std::optional<UserInfo>& user,
                                   const std::optional<SubscribeInfo>& subscription,
                                   const ChatPageServices& services);
  // The login screen's button: also refuses while the configuration is still loading.
  static CustomerServiceEntry openFromLogin(bool configLoaded,
                                            const std::optional<QString>& setting,
                                            const ChatPageServices& services);
};
