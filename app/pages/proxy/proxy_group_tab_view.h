#pragma once

#include <QWidget>
#include <vector>

#include "model/group.h"
#include "model/mode.h"
#include "model/proxy_card_type.h"
#include "pages/proxy/proxy_card_metrics.h"
#include "state/subscription.h"

class ProviderContainer;
class ProxyCardDelegate;
class ProxyGridModel;
class ProxyGridView;

// The grid of one group's proxy cards. It follows the delays, the selections and the core's
// groups itself; the proxies view hands it the group, the columns and the card style, and acts
// on its taps.
class ProxyGroupTabView : public QWidget {
  Q_OBJECT

 public:
  ProxyGroupTabView(ProviderContainer& container, const Group& group, Mode mode, QString storageKey,
                    QWidget* parent = nullptr);
  ~ProxyGroupTabView() override;

  void setGroup(const Group& group, Mode mode);
  void setCardStyle(int columns, ProxyCardType type, const ProxyCardMetrics& metrics);

  ProxyGridView* grid() const { return grid_; }
  ProxyGridModel* model() const { return model_; }
  const QString& storageKey() const { return storageKey_; }

 signals:
  void proxyTapped(const QString& groupName, GroupType groupType, const Proxy& proxy);
  void delayTapped(const QString& proxyName, const std::optional<QString>& groupTestUrl);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void follow();
  void readInputs();
  void readSelection();
  void applyStyle();

  ProviderContainer& container_;
  QString storageKey_;
  ProxyGridModel* model_;
  ProxyCardDelegate* delegate_;
  ProxyGridView* grid_;
  int columns_ = 2;
  ProxyCardType cardType_ = ProxyCardType::expand;
  ProxyCardMetrics metrics_;
  bool restored_ = false;
  std::vector<Subscription> subscriptions_;
};
