#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "state/subscription.h"

class ProviderContainer;

// Reports, once per change, that the user picked another proxy in the current group: a new
// non-empty name that differs from the last one seen for that group. The report comes after the
// current event has been handled.
class ProxySelectionWatcher : public QObject {
  Q_OBJECT

 public:
  ProxySelectionWatcher(ProviderContainer& container, std::function<void()> onSelectionChanged,
                        QObject* parent = nullptr);
  ~ProxySelectionWatcher() override;

 private:
  void watchGroup(const std::optional<QString>& groupName);

  ProviderContainer& container_;
  std::function<void()> onSelectionChanged_;
  std::optional<QString> watched_;
  std::optional<QString> lastSeen_;
  bool pending_ = false;
  QHash<QString, QString> lastSeenByGroup_;
  Subscription groupName_;
  Subscription selection_;
};
