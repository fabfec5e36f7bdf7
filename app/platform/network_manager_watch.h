#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

// The result name ("none", "ethernet", "wifi", "mobile", "bluetooth", "other") for the system
// network service's state and primary connection type.
QString networkManagerResult(uint state, const QString& primaryConnectionType);

// The system network service on the given bus: reads its state when created and after each change
// it signals, and reports the result name; reports `unavailable` once if no such service answers.
class NetworkManagerWatch : public QObject {
  Q_OBJECT

 public:
  explicit NetworkManagerWatch(QDBusConnection bus, QObject* parent = nullptr);

 signals:
  void resultRead(const QString& result);
  void unavailable();

 private slots:
  void propertiesChanged(const QString& interface, const QVariantMap& changed,
                         const QStringList& invalidated);
  void stateChanged(uint state);

 private:
  void refresh();

  QDBusConnection bus_;
  bool reading_ = false;
  bool stale_ = false;
  bool answered_ = false;
};
