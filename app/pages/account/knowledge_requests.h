#pragma once

#include <QCoroTask>

#include "base/json.h"

class PanelApiClient;
class ProviderContainer;

// The knowledge list and one article in the language of the app's locale setting. A list whose
// items are not all objects fails with the list's failure text and the fault.
QCoro::Task<Json> fetchKnowledgeListIn(PanelApiClient& panel, ProviderContainer& container);
QCoro::Task<Json> fetchKnowledgeArticleIn(PanelApiClient& panel, ProviderContainer& container,
                                          qint64 id);
