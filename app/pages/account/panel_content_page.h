#pragma once

#include <optional>

#include "base/json.h"
#include "pages/account/panel_content_load.h"
#include "pages/account/reloadable_page.h"

class QVBoxLayout;

// A page over one panel load: the busy view while it runs, the error with Retry when it fails,
// and otherwise the content the page builds from the answer. It loads when first shown.
class PanelContentPage : public ReloadablePage {
  Q_OBJECT

 public:
  PanelContentPage(PanelContentLoad::Fetch fetch, QWidget* parent = nullptr);

  QCoro::Task<> reload() override;
  const PanelContentLoad& load() const { return load_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // The content for the answer (absent before the first load ends); pages call rebuild() once
  // they are made.
  virtual QWidget* buildContent(const std::optional<Json>& answer) = 0;
  void rebuild();

 private:
  PanelContentLoad load_;
  QVBoxLayout* column_;
  QWidget* body_ = nullptr;
  bool started_ = false;
};
