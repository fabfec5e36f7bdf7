#pragma once

#include <QByteArray>
#include <QFile>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <nlohmann/json.hpp>

#include "scenario.h"

// The stand-in core: connects to the app's socket, answers every method with the reply shapes
// the app expects, from the configuration and profile files it is given, logs every action it
// receives (with its own start and termination) and pushes events. It is test equipment and proxies
// no traffic.
class FakeCore : public QObject {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  FakeCore(QString socketPath, Scenario scenario, QObject* parent = nullptr);

  void start();

  // The action log's line for an event of the process itself ("start", and how it ended:
  // "SIGTERM" or "disconnected"): a JSON
  // object with "event" and "pid" and no "method", so readers of actions pass over it.
  static QByteArray processEventLine(const char* event);

 private:
  void readAvailable();
  void handleLine(const QByteArray& line);
  // The reply data and code of one method; none when the method gets no reply.
  std::optional<std::pair<Json, int>> answer(const QString& method, const Json& data);
  void reply(const QString& method, const QString& id, Json data, int code);
  // Runs `then` at once, or once the release file exists.
  void whenReleased(const QString& releaseFile, std::function<void()> then);
  void pushEvents(const Json& events);
  void pushEvent(const QString& type, Json data);
  void writeLine(QByteArray line, const QString& framing, int chunkBytes);
  void startStream();
  void streamNext();

  std::pair<Json, int> setupConfig(const Json& data);
  Json proxies() const;
  Json currentMember(const std::string& group, const std::string& type, const Json& members) const;
  Json externalProviders() const;
  QString changeProxy(const Json& data);
  QString updateGeoData(const Json& data) const;
  QString deleteFile(const QString& path) const;

  QString socketPath_;
  Scenario scenario_;
  QLocalSocket socket_;
  QFile actionLog_;
  QByteArray buffer_;
  QString homeDir_;
  bool initialised_ = false;
  bool logging_ = false;
  Json config_ = Json::object();
  Json selections_ = Json::object();
  Json stream_ = Json::array();
  QTimer streamTimer_;
  quint64 streamed_ = 0;
};
