#include "pages/support/chat_url_schemes.h"

#include <QWebEngineUrlScheme>

void registerChatUrlSchemes() {
  // The Crisp client links to "crisp:" addresses; declared, they never reach the network.
  QWebEngineUrlScheme crisp("crisp");
  QWebEngineUrlScheme::registerScheme(crisp);
}
