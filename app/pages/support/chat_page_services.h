#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "pages/support/chat_addresses.h"
#include "pages/support/chat_file_chooser.h"

class PreferencesStore;

// What the chat pages use besides their inputs.
struct ChatPageServices {
  PreferencesStore& preferences;
  // The chat setting of the remote configuration held now; none while none is loaded.
  std::function<std::optional<QString>()> currentChatSetting;
  // Loads the remote configuration and gives its chat setting; fails with a text to show.
  std::function<QCoro::Task<QString>()> loadChatSetting;
  ChatFileChooser chooseFile;
  ChatAddresses addresses;
  QString appVersion;
  QString currencySymbol;
};
