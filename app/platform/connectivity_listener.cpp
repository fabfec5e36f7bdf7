#include "platform/connectivity_listener.h"

#include <QNetworkInformation>

namespace {

QString resultName(const QNetworkInformation& information) {
  if (information.reachability() == QNetworkInformation::Reachability::Disconnected)
    return QStringLiteral("none");
  switch (information.transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
      return QStringLiteral("ethernet");
    case QNetworkInformation::TransportMedium::WiFi:
      return QStringLiteral("wifi");
    case QNetworkInformation::TransportMedium::Cellular:
      return QStringLiteral("mobile");
    case QNetworkInformation::TransportMedium::Bluetooth:
      return QStringLiteral("bluetooth");
    case QNetworkInformation::TransportMedium::Unknown:
      break;
  }
  return QStringLiteral("other");
}

}  // namespace

ConnectivityListener::ConnectivityListener(Callback onChange, QObject* parent)
    : QObject(parent), onChange_(std::move(onChange)) {
  // The system's own service first, else any that reports reachability.
  available_ =
      QNetworkInformation::loadDefaultBackend() ||
      QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
  QNetworkInformation* information = QNetworkInformation::instance();
  if (!available_ || !information) return;
  const auto changed = [this] {
    if (onChange_) onChange_(resultsText());
  };
  connect(information, &QNetworkInformation::reachabilityChanged, this, changed);
  connect(information, &QNetworkInformation::transportMediumChanged, this, changed);
}

QString ConnectivityListener::resultsText() {
  const QNetworkInformation* information = QNetworkInformation::instance();
  return QStringLiteral("[") + (information ? resultName(*information) : QStringLiteral("none")) +
         u']';
}
