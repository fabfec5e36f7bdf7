#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "base/json.h"

// The notice centre's notices and load: a load within 2 s of the start of the last accepted one
// is refused, the list stays visible while a later load runs, and a success collapses every card.
class NoticeCenterState : public QObject {
  Q_OBJECT

 public:
  struct Services {
    std::function<QCoro::Task<Json>()> fetchNotices;
    // Milliseconds of a steady clock.
    std::function<qint64()> now;
  };

  explicit NoticeCenterState(Services services, QObject* parent = nullptr);

  const QList<Json>& notices() const { return notices_; }
  bool isLoading() const { return isLoading_; }
  bool isRefreshing() const { return isRefreshing_; }
  const std::optional<QString>& errorText() const { return errorText_; }
  bool isExpanded(int position) const { return expanded_.contains(position); }
  void toggle(int position);

  QCoro::Task<> load();

 signals:
  void changed();
  // Only the card at the position changed.
  void toggled(int position);
  void refusedTooSoon();

 private:
  Services services_;
  QList<Json> notices_;
  bool isLoading_ = true;
  bool isRefreshing_ = false;
  std::optional<QString> errorText_;
  QSet<int> expanded_;
  std::optional<qint64> lastRefreshAt_;
};
