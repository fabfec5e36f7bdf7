#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class NetworkManagerWatch;
class RouteWatch;

// The platform's connectivity changes: each change of the network's reachability or transport
// hands the new results' text ("[wifi]", "[ethernet]", "[none]") to the callback. The system's
// network service on the given bus answers first; without one, the kernel's routing changes stand
// in (any default route is "[other]", or the medium of its interface).
class ConnectivityListener : public QObject {
  Q_OBJECT

 public:
  using Callback = std::function<void(const QString& results)>;

  explicit ConnectivityListener(Callback onChange,
                                QDBusConnection systemBus = QDBusConnection::systemBus(),
                                QObject* parent = nullptr);
  ~ConnectivityListener() override;

  // The text of the current results; "[none]" until the first is read.
  QString resultsText() const;

 private:
  void watchRoutes();
  void report(const QString& result);

  Callback onChange_;
  std::unique_ptr<NetworkManagerWatch> networkManager_;
  std::unique_ptr<RouteWatch> routes_;
  QString result_;
};
