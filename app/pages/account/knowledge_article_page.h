#pragma once

#include "pages/account/knowledge_services.h"
#include "pages/account/panel_content_page.h"

// One help article: title, category, time of its last change and the body as rich content.
class KnowledgeArticlePage : public PanelContentPage {
  Q_OBJECT

 public:
  KnowledgeArticlePage(KnowledgeServices services, qint64 id, QWidget* parent = nullptr);

 protected:
  QWidget* buildContent(const std::optional<Json>& answer) override;

 private:
  QWidget* buildArticle(const Json& answer);
};
