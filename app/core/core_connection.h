#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <memory>
#include <optional>

#include "core/action_result.h"
#include "core/core_timing.h"
#include "core/private/expiry_queue.h"

class CoreEventStream;
class CoreSocketFolder;
class CoreLink;
class ReplySlot;

// The app's end of the core control socket. It listens in a private directory of the user,
// accepts a connection only from the core process it started, writes request lines, pairs
// replies with waiting requests by id and hands events to the event stream.
class CoreConnection : public QObject {
  Q_OBJECT

 public:
  explicit CoreConnection(CoreEventStream& events, CoreTiming timing = {},
                          QObject* parent = nullptr);
  ~CoreConnection() override;

  const CoreTiming& timing() const { return timing_; }
  bool isListening() const;
  // The socket's path, handed to the core as its one argument; empty when not listening.
  QString socketPath() const;
  bool isConnected() const { return link_ != nullptr; }
  bool hasCoreProcess() const { return process_ != nullptr; }

  // Sends one request and waits for its reply: none when the core is not connected within the
  // connection wait, when the limit (timeout, else the default request timeout) passes, or when
  // the connection is stopped meanwhile.
  QCoro::Task<std::optional<ActionResult>> invokeCore(
      ActionMethod method, Json data = nullptr,
      std::optional<std::chrono::milliseconds> timeout = std::nullopt);

  // Starts the core executable with the socket path as its one argument (stopping a recorded
  // one first) and waits, bounded, for its connection. The empty text on success, otherwise
  // what failed.
  QCoro::Task<QString> startCoreProcess(const QString& program);

  // Closes the connection, completes every waiting request with none and sends SIGTERM to the
  // core process. With wait, ends once the core's end of the connection has closed (bounded);
  // false at once when there was nothing to stop.
  QCoro::Task<bool> stopCoreProcess(bool wait);

  // Stops the core without waiting for its connection, then gives its process the shutdown
  // wait to end and kills it when it has not (a core that does not answer, a frozen one). The
  // socket keeps listening for the next start.
  QCoro::Task<> endCoreProcess();
  // Ends the core as endCoreProcess does, after closing the server and deleting the socket file.
  QCoro::Task<bool> shutdownCore();
  // Kills every core process still running at once (the exit's last resort).
  void killCoreProcesses();

 signals:
  void coreConnected();
  void coreConnectionEnded();
  // A started core connected, or ended before it did.
  void coreStartSettled();

 private:
  void startCoreServer();
  bool bindCoreSocket();
  void acceptPendingConnections();
  void acceptCoreConnection(QLocalSocket* socket);
  void closeCoreSocket();
  void onCoreSocketDone();
  void completePendingRequests();
  void endConnectionWaits(bool stopped);
  void forgetCoreProcess();
  // True once the process has ended (or is gone), false when the limit passed first.
  static QCoro::Task<bool> waitForProcessEnd(QPointer<QProcess> process,
                                             std::chrono::milliseconds limit);
  void dispatchCoreReply(ActionResult result);
  QCoro::Task<> handleCoreLine(QByteArrayList line);

  CoreEventStream& events_;
  CoreTiming timing_;
  std::unique_ptr<CoreSocketFolder> socketFolder_;
  QLocalServer* server_ = nullptr;
  CoreLink* link_ = nullptr;
  QPointer<QProcess> process_;
  QHash<QString, std::shared_ptr<ReplySlot>> pending_;
  // Requests waiting for the core to connect: its connection, a stop or their wait ends them.
  struct ConnectionWaiter;
  QList<std::shared_ptr<ConnectionWaiter>> connectionWaiters_;
  // A request's entry outlives its caller's limit a little, so a late reply finds it.
  ExpiryQueue expiries_;
};
