/*
 * Asks the panel for the help list or one article in the language that the locale setting gives at
 * the time of the call. A list is checked before it is handed on; an article is passed through as
 * it came.
 */
#include "pages/account/knowledge_requests.h"

#include <stdexcept>

#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "pages/account/knowledge_records.h"
#include "pages/account/knowledge_texts.h"
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"
#include "state/provider_container.h"

namespace {

QString languageOf(ProviderContainer& container) {
  return knowledgeLanguage(container.read(appSettingProvider).locale);
}

}  // namespace

QCoro::Task<Json> fetchKnowledgeListIn(PanelApiClient& panel, ProviderContainer& container) {
  const Json answer = co_await panel.fetchKnowledgeList(languageOf(container));
  try {
    // The records are dropped: the parse runs for its exception, and the caller gets the raw JSON.
    KnowledgeListResponse::fromJson(answer);
  } catch (const std::invalid_argument& fault) {
    throw PanelError(appMessages().getKnowledgeListFailed() + QStringLiteral(": ") +
                     QString::fromUtf8(fault.what()));
  }
  co_return answer;
}

QCoro::Task<Json> fetchKnowledgeArticleIn(PanelApiClient& panel, ProviderContainer& container,
                                          qint64 id) {
  const Json answer = co_await panel.fetchKnowledgeArticle(id, languageOf(container));
  co_return answer;
}
