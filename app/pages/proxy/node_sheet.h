#pragma once

#include <QAbstractListModel>
#include <QWidget>
#include <optional>
#include <vector>

#include "model/group.h"
#include "pages/proxy/card_status.h"
#include "state/subscription.h"

class ProviderContainer;
class QLabel;
class QListView;

// The nodes of one group with their delays, for the node sheet's list.
class NodeListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  static constexpr int kDelayRole = Qt::UserRole + 1;

  NodeListModel(ProviderContainer& container, QString groupName, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  const Group& group() const { return group_; }

 private:
  void reload();

  ProviderContainer& container_;
  QString groupName_;
  Group group_;
  std::vector<Subscription> subscriptions_;
};

// The node sheet's content: title with "Renew subscription", "Latency test" and close, the
// followed group's nodes, and the status banner of the running action.
class NodeSheet : public QWidget {
  Q_OBJECT

 public:
  NodeSheet(ProviderContainer& container, const QString& groupName, QWidget* parent = nullptr);

  void setStatus(const CardStatus& status);
  const std::optional<CardStatus>& status() const { return status_; }
  NodeListModel& nodes() const { return *model_; }

 signals:
  void renewRequested();
  void latencyTestRequested();
  void nodeChosen(const QString& name);
  void closeRequested();

 private:
  NodeListModel* model_;
  QListView* list_;
  QWidget* banner_;
  QLabel* bannerIcon_;
  QLabel* bannerText_;
  std::optional<CardStatus> status_;
};
