#include "pages/support/chat_url_schemes.h"

#include "controls/web_engine_loader.h"

void registerChatUrlSchemes() {
  // The Crisp client links to "crisp:" addresses; declared, they never reach the network.
  WebEngineLoader::instance().declareUrlScheme(QStringLiteral("crisp"));
}
