#pragma once

#include "pages/account/knowledge_services.h"
#include "pages/account/panel_content_load.h"
#include "pages/account/reloadable_page.h"

class QVBoxLayout;

// One help article: title, category, time of its last change and the body as rich content.
class KnowledgeArticlePage : public ReloadablePage {
  Q_OBJECT

 public:
  KnowledgeArticlePage(KnowledgeServices services, qint64 id, QWidget* parent = nullptr);

  QCoro::Task<> reload() override;
  const PanelContentLoad& load() const { return load_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  QWidget* buildArticle(const Json& answer);

  PanelContentLoad load_;
  QVBoxLayout* column_;
  QWidget* body_ = nullptr;
  bool started_ = false;
};
