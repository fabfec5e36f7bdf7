/*
 * Runs the core process and talks to it over a local socket. startCoreProcess launches the program
 * and waits until acceptCoreConnection has installed a link. invokeCore writes requests on that
 * link and waits on a ReplySlot kept in pending_, which dispatchCoreReply completes by id; a stop
 * or a timeout ends the wait with no result. The coroutines share link_, process_ and pending_,
 * and these can change while one of them is suspended.
 */
#include "core/core_connection.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTimer>

#include "base/app_logger.h"
#include "base/settle_signal.h"
#include "core/action.h"
#include "core/core_event_stream.h"
#include "core/core_line_decoder.h"
#include "core/core_socket_folder.h"
#include "core/peer_process_id.h"
#include "core/private/core_link.h"
#include "core/private/reply_slot.h"
#include "core/request_id.h"

// One request held back until a link exists. A connection, a stop and an elapsed wait all settle
// the same signal, so the flag is needed to tell a stop apart.
struct CoreConnection::ConnectionWaiter {
  SettleSignal ended;
  bool stopped = false;
};

namespace {

constexpr int bindAttempts = 3;
// How long a request's entry outlives its caller's limit.
constexpr std::chrono::milliseconds pendingGrace{300};

QString millisecondsText(std::chrono::milliseconds duration) {
  return QStringLiteral("%1 ms").arg(duration.count());
}

}  // namespace

CoreConnection::CoreConnection(CoreEventStream& events, CoreTiming timing, QObject* parent)
    : QObject(parent), events_(events), timing_(timing), expiries_([this](const QString& id) {
        // A request already answered has left pending_, so its expiry finds nothing.
        if (const auto expired = pending_.take(id)) expired->complete(std::nullopt);
      }) {
  startCoreServer();
}

// Defined here because unique_ptr needs the complete CoreSocketFolder to destroy it.
CoreConnection::~CoreConnection() = default;

bool CoreConnection::isListening() const { return server_ && server_->isListening(); }

QString CoreConnection::socketPath() const {
  return isListening() ? server_->fullServerName() : QString();
}

void CoreConnection::startCoreServer() {
  for (int attempt = 0; attempt < bindAttempts; ++attempt)
    if (bindCoreSocket()) return;
  // The object lives on without a server; startCoreProcess then reports that the socket could not
  // be created.
  appLog(QStringLiteral("Core socket: retry error"), LogLevel::error);
}

bool CoreConnection::bindCoreSocket() {
  // A directory only the user can enter, under a name nobody can guess, so no other local
  // process can reach or replace the socket.
  std::unique_ptr<CoreSocketFolder> folder = CoreSocketFolder::create(QDir::tempPath());
  if (!folder) return false;
  const QString path = folder->socketPath();
  // Held by a unique_ptr despite its parent, so that a failed listen deletes it at once.
  auto server = std::make_unique<QLocalServer>(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(path)) {
    appLog(QStringLiteral("Core socket: %1").arg(server->errorString()), LogLevel::warning);
    return false;
  }
  connect(server.get(), &QLocalServer::newConnection, this,
          &CoreConnection::acceptPendingConnections);
  // From here the parent owns the server and server_ only refers to it.
  server_ = server.release();
  socketFolder_ = std::move(folder);
  return true;
}

void CoreConnection::acceptPendingConnections() {
  while (server_ && server_->hasPendingConnections()) {
    QLocalSocket* socket = server_->nextPendingConnection();
    const std::optional<qint64> peer = peerProcessId(socket->socketDescriptor());
    // A peer whose id cannot be read is refused, and so is any connection while no process is
    // recorded.
    if (!process_ || !peer || *peer != process_->processId()) {
      appLog(QStringLiteral("Refused a connection to the core socket from process %1")
                 .arg(peer ? QString::number(*peer) : QStringLiteral("unknown")),
             LogLevel::warning);
      socket->abort();
      socket->deleteLater();
      continue;
    }
    acceptCoreConnection(socket);
  }
}

void CoreConnection::acceptCoreConnection(QLocalSocket* socket) {
  // A new connection from the same process replaces the earlier one.
  closeCoreSocket();
  auto* link = new CoreLink(socket, this);
  connect(link, &CoreLink::lineReceived, this,
          [this](QByteArrayList line) { handleCoreLine(std::move(line)); });
  connect(link, &CoreLink::ended, this, [this, link] {
    // A link that was closed or replaced may end after link_ has moved on, and must not clear its
    // successor.
    if (link_ == link) link_ = nullptr;
    link->deleteLater();
    onCoreSocketDone();
  });
  // Set before the signals, so that startCoreProcess and the held requests find the link when they
  // resume.
  link_ = link;
  emit coreConnected();
  emit coreStartSettled();
  endConnectionWaits(false);
}

void CoreConnection::endConnectionWaits(bool stopped) {
  // The list is emptied before anything settles, because a resumed request may change
  // connectionWaiters_ during the loop.
  for (const auto& waiter : std::exchange(connectionWaiters_, {})) {
    waiter->stopped = stopped;
    waiter->ended.settle();
  }
}

void CoreConnection::closeCoreSocket() {
  if (!link_) return;
  // Cleared before closing, so requests made from now on wait for a new link instead of writing to
  // this one.
  std::exchange(link_, nullptr)->close(timing_.stopWait);
}

void CoreConnection::onCoreSocketDone() {
  // Reached for a link closed from this side too; stopCoreProcess relies on the signal below.
  events_.addCoreEvent(CoreEvent{CoreEventType::crash, kSocketDone.data()});
  emit coreConnectionEnded();
}

void CoreConnection::completePendingRequests() {
  // Also those still waiting for a connection: nothing is sent to a core being stopped.
  endConnectionWaits(true);
  // The entries stay until their timers remove them.
  const auto waiting = pending_.values();
  // The loop runs over a copy, since a resumed caller may insert a new request into pending_.
  for (const auto& slot : waiting) slot->complete(std::nullopt);
}

QCoro::Task<> CoreConnection::handleCoreLine(QByteArrayList line) {
  QPointer<CoreConnection> self(this);
  // A small line may overtake a large one being decoded in the background. Replies are paired by
  // id, so their order does not matter.
  DecodedCoreLine decoded = co_await decodeCoreLineInBackgroundIfLarge(std::move(line));
  if (!self) co_return;
  if (const QString* error = std::get_if<QString>(&decoded)) {
    appLog(QStringLiteral("Core line dropped: %1").arg(*error), LogLevel::error);
    co_return;
  }
  dispatchCoreReply(std::move(std::get<ActionResult>(decoded)));
}

void CoreConnection::dispatchCoreReply(ActionResult result) {
  // Applies to events as well: without an id they are dropped.
  if (!result.id) return;
  if (result.isEvent()) {
    try {
      events_.addCoreEvent(readCoreEvent(std::move(result.data)));
    } catch (const std::exception& error) {
      appLog(QStringLiteral("Core event dropped: %1").arg(QString::fromUtf8(error.what())),
             LogLevel::error);
    }
    return;
  }
  // Late, duplicate and unknown ids find no entry.
  const std::shared_ptr<ReplySlot> slot = pending_.take(*result.id);
  if (slot) slot->complete(std::move(result));
}

QCoro::Task<std::optional<ActionResult>> CoreConnection::invokeCore(
    ActionMethod method, Json data, std::optional<std::chrono::milliseconds> timeout) {
  QPointer<CoreConnection> self(this);
  if (!link_) {
    const auto waiter = std::make_shared<ConnectionWaiter>();
    connectionWaiters_.append(waiter);
    // The lambda shares ownership, so the waiter is still there if the timer fires after the
    // request has gone on.
    QTimer::singleShot(timing_.connectionWait, this, [waiter] { waiter->ended.settle(); });
    co_await waiter->ended.wait();
    if (!self) co_return std::nullopt;
    // Needed after an elapsed wait; endConnectionWaits has already emptied the list in the other
    // cases.
    connectionWaiters_.removeOne(waiter);
    if (waiter->stopped) co_return std::nullopt;
    if (!link_) {
      appLog(QStringLiteral("Invoke pre %1 timeout: the core did not connect within %2")
                 .arg(enumToWire(method), millisecondsText(timing_.connectionWait)),
             LogLevel::error);
      co_return std::nullopt;
    }
  }
  const QString id = makeRequestId(method);
  auto slot = std::make_shared<ReplySlot>();
  // Registered before the line is written, so even an immediate reply finds its slot.
  pending_.insert(id, slot);
  link_->writeLine(jsonBytes(Action{method, std::move(data), id}));
  const std::chrono::milliseconds limit = timeout.value_or(timing_.requestTimeout);
  // With a limit of 5000 ms the caller gives up at 5000 and the entry goes at 5300.
  expiries_.add(limit + pendingGrace, id);
  co_return co_await slot->wait(limit);
}

QCoro::Task<QString> CoreConnection::startCoreProcess(const QString& program) {
  QPointer<CoreConnection> self(this);
  // Returns without waiting for the old process to end. A late connection from it is refused, as
  // its id no longer matches process_.
  if (process_) co_await stopCoreProcess(false);
  if (!isListening()) co_return QStringLiteral("The core socket could not be created.");

  auto* process = new QProcess(this);
  // Read and thrown away; otherwise QProcess would buffer the output for the core's whole run.
  connect(process, &QProcess::readyReadStandardOutput, process,
          [process] { process->readAllStandardOutput(); });
  connect(process, &QProcess::readyReadStandardError, process, [process] {
    const QByteArray chunk = process->readAllStandardError();
    if (!QByteArrayView(chunk).isValidUtf8()) {
      appLog(QStringLiteral("The core wrote output that is not UTF-8"), LogLevel::warning);
      return;
    }
    const QString text = QString::fromUtf8(chunk).trimmed();
    if (!text.isEmpty()) appLog(text, LogLevel::warning);
  });
  // A core that fails to start or ends before it connects settles the wait at once.
  connect(process, &QProcess::finished, this, [this, process] {
    // The comparison ignores the end of an older process, which must not settle the wait for this
    // one.
    if (process_ == process && !link_) emit coreStartSettled();
  });
  connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart && process_ == process && !link_) emit coreStartSettled();
  });
  QStringList arguments;
  arguments.append(socketPath());
  // Recorded before start(), which can report a failure while it runs; the handler above compares
  // with process_.
  process_ = process;
  process->start(program, arguments);
  // A failure inside start() has already emitted its signal, and waiting for it now would use up
  // the whole time limit.
  if (!link_ && process->error() != QProcess::FailedToStart)
    co_await qCoro(this, &CoreConnection::coreStartSettled, timing_.firstConnectionWait);
  if (!self) co_return QString();
  if (link_ && process_ == process) co_return QString();
  // Must come before the uses of process below: once process_ has moved on, the old object may
  // already be deleted.
  if (process_ != process) co_return QStringLiteral("The core was stopped before it connected.");
  if (process->error() == QProcess::FailedToStart) {
    const QString error = process->errorString();
    forgetCoreProcess();
    co_return error;
  }
  if (process->state() == QProcess::NotRunning) {
    forgetCoreProcess();
    co_return QStringLiteral("The core ended before it connected (exit code %1).")
        .arg(process->exitCode());
  }
  // Still running but never connected, so it is told to terminate.
  forgetCoreProcess();
  co_return QStringLiteral("The core did not connect within %1.")
      .arg(millisecondsText(timing_.firstConnectionWait));
}

void CoreConnection::forgetCoreProcess() {
  // Cleared first, so the handlers and the peer check stop treating this process as the current
  // one.
  QProcess* process = std::exchange(process_, nullptr);
  if (!process) return;
  if (process->state() == QProcess::NotRunning) {
    process->deleteLater();
    return;
  }
  // Connected before terminate(), so the object frees itself whenever the process ends.
  connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->terminate();
}

QCoro::Task<bool> CoreConnection::stopCoreProcess(bool wait) {
  if (!link_ && !process_) co_return false;
  // Noted before closeCoreSocket() clears link_. Without a link there is no end to wait for, and
  // the wait would run its full time.
  const bool hadConnection = link_ != nullptr;
  QPointer<QProcess> process = process_.data();
  closeCoreSocket();
  completePendingRequests();
  forgetCoreProcess();
  if (!wait) co_return true;
  bool ended = true;
  if (hadConnection)
    ended =
        (co_await qCoro(this, &CoreConnection::coreConnectionEnded, timing_.stopWait)).has_value();
  // The returned value tells only whether the connection ended in time; the process is awaited but
  // its outcome is not reported.
  co_await waitForProcessEnd(process, timing_.stopWait);
  co_return ended;
}

QCoro::Task<> CoreConnection::endCoreProcess() {
  // Taken first, because stopCoreProcess clears process_.
  QPointer<QProcess> process = process_.data();
  // With wait false nothing in it suspends, so SIGTERM has been sent when the call returns.
  stopCoreProcess(false);
  // A core that ignores SIGTERM, or cannot act on it while stopped, is killed.
  if (!co_await waitForProcessEnd(process, timing_.shutdownWait) && process) {
    appLog(QStringLiteral("The core did not end within %1 of SIGTERM: killing it")
               .arg(millisecondsText(timing_.shutdownWait)),
           LogLevel::warning);
    process->kill();
    co_await waitForProcessEnd(process, timing_.shutdownWait);
  }
}

QCoro::Task<bool> CoreConnection::shutdownCore() {
  // stopCoreProcess returns early when there is neither a link nor a process, so held requests are
  // ended here.
  endConnectionWaits(true);
  // Runs up to its first wait now, so the core gets SIGTERM before the server closes.
  QCoro::Task<> ending = endCoreProcess();
  if (server_) server_->close();
  socketFolder_.reset();
  // The process ends with the app, not after it.
  co_await std::move(ending);
  co_return true;
}

void CoreConnection::killCoreProcesses() {
  // Goes through the children, not process_, because a terminated process is already forgotten but
  // may still be running.
  for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
    if (process->state() != QProcess::NotRunning) process->kill();
}

QCoro::Task<bool> CoreConnection::waitForProcessEnd(QPointer<QProcess> process,
                                                    std::chrono::milliseconds limit) {
  // Polled: the process may be freed meanwhile, which a signal wait cannot survive.
  QElapsedTimer waited;
  waited.start();
  while (process && process->state() != QProcess::NotRunning) {
    // Checked before sleeping, so a limit of 0 gives up at once on a running process.
    if (waited.elapsed() >= limit.count()) co_return false;
    co_await QCoro::sleepFor(std::chrono::milliseconds(10));
  }
  co_return true;
}
