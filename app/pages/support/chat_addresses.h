#pragma once

#include <QUrl>

// The outside addresses of the chat services that the remote configuration does not give.
struct ChatAddresses {
  QUrl crispEmbed;
  QUrl crispLoader;

  // The build's addresses.
  static ChatAddresses built();
};
