#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

#include "pages/support/support_timing.h"
#include "pages/support/traffic_log.h"

class PanelApiClient;

// The traffic detail page's log and its loads.
class TrafficLogPageState : public QObject {
  Q_OBJECT

 public:
  TrafficLogPageState(PanelApiClient& panel, SupportTiming timing = {}, QObject* parent = nullptr);

  const QList<TrafficLog>& logs() const { return logs_; }
  bool loading() const { return loading_; }
  bool refreshing() const { return refreshing_; }
  const std::optional<QString>& errorText() const { return errorText_; }

  QCoro::Task<> loadTrafficLog();
  // The title bar's refresh: ignored while one runs and for a short hold after it.
  QCoro::Task<> refreshTrafficLog();

 signals:
  void changed();

 private:
  PanelApiClient& panel_;
  SupportTiming timing_;
  QList<TrafficLog> logs_;
  bool loading_ = true;
  bool refreshing_ = false;
  std::optional<QString> errorText_;
};
