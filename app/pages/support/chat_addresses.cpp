/*
 * Turns the two Crisp addresses fixed at compile time into URLs.
 */
#include "pages/support/chat_addresses.h"

ChatAddresses ChatAddresses::built() {
  return {QUrl(QStringLiteral(QUORVANE_CRISP_EMBED_URL)),
          QUrl(QStringLiteral(QUORVANE_CRISP_LOADER_URL))};
}
