#pragma once

#include <QCoroTask>
#include <QWidget>
#include <memory>

#include "profiles/landing_proxy_storage.h"
#include "profiles/landing_proxy_store.h"

class LandingProxyListModel;
class PageScaffold;
class QListView;
class QStackedWidget;
struct PageContext;

// The chain proxies: add, edit, delete, and switch one on or off (which restarts the core).
class LandingProxyPage : public QWidget {
  Q_OBJECT

 public:
  LandingProxyPage(PageContext& context, LandingProxyStorage storage, QWidget* parent = nullptr);

  bool isLoading() const { return loading_; }
  const LandingProxyStore& store() const { return store_; }

  QCoro::Task<> load();
  QCoro::Task<> toggle(LandingProxy proxy);
  QCoro::Task<> remove(LandingProxy proxy);
  QCoro::Task<> edit(std::optional<LandingProxy> proxy);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCoro::Task<bool> save();
  QCoro::Task<> openMenu(int row);
  void rebuild();

  PageContext& context_;
  // Shared with the reads and writes in flight, which may outlive the page.
  std::shared_ptr<LandingProxyStorage> storage_;
  LandingProxyStore store_;
  bool loading_ = true;
  QStackedWidget* body_;
  PageScaffold* scaffold_ = nullptr;
  QListView* list_;
  LandingProxyListModel* model_;
};
