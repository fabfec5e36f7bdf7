#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "base/json.h"

// One page's load of panel content: the last answer, the busy flag and the failure text. A new
// load hides the previous failure; a failure keeps the previous answer (not shown meanwhile).
class PanelContentLoad : public QObject {
  Q_OBJECT

 public:
  using Fetch = std::function<QCoro::Task<Json>()>;

  explicit PanelContentLoad(Fetch fetch, QObject* parent = nullptr);

  const std::optional<Json>& answer() const { return answer_; }
  bool isLoading() const { return isLoading_; }
  const std::optional<QString>& errorText() const { return errorText_; }

  QCoro::Task<> load();

 signals:
  void changed();

 private:
  Fetch fetch_;
  std::optional<Json> answer_;
  bool isLoading_ = true;
  std::optional<QString> errorText_;
};
