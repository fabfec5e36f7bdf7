#pragma once

#include "model/sheet_type.h"
#include "pages/account/knowledge_records.h"
#include "pages/account/knowledge_services.h"
#include "pages/account/panel_content_load.h"
#include "pages/account/reloadable_page.h"

class QVBoxLayout;

// The panel's help articles by category, in the app's language; a tap opens the article.
class KnowledgeCenterPage : public ReloadablePage {
  Q_OBJECT

 public:
  KnowledgeCenterPage(KnowledgeServices services, QWidget* parent = nullptr);

  QCoro::Task<> reload() override;
  const PanelContentLoad& load() const { return load_; }
  void openArticle(const KnowledgeItem& item);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  QWidget* buildList(const KnowledgeListResponse& list);
  QWidget* buildCategory(const KnowledgeCategory& category, QWidget* parent);

  KnowledgeServices services_;
  PanelContentLoad load_;
  QVBoxLayout* column_;
  QWidget* body_ = nullptr;
  bool started_ = false;
};

// The knowledge centre in its refreshable frame, for the form it opens in.
QWidget* makeKnowledgeCentre(KnowledgeServices services, SheetType type);
