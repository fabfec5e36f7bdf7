#pragma once

#include "model/sheet_type.h"
#include "pages/account/knowledge_records.h"
#include "pages/account/knowledge_services.h"
#include "pages/account/panel_content_page.h"

// The panel's help articles by category, in the app's language; a tap opens the article.
class KnowledgeCenterPage : public PanelContentPage {
  Q_OBJECT

 public:
  KnowledgeCenterPage(KnowledgeServices services, QWidget* parent = nullptr);

  void openArticle(const KnowledgeItem& item);

 protected:
  QWidget* buildContent(const std::optional<Json>& answer) override;

 private:
  QWidget* buildList(const KnowledgeListResponse& list);
  QWidget* buildCategory(const KnowledgeCategory& category, QWidget* parent);

  KnowledgeServices services_;
};

// The knowledge centre in its refreshable frame, for the form it opens in.
QWidget* makeKnowledgeCentre(KnowledgeServices services, SheetType type);
