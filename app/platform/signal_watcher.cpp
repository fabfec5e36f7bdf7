/*
 * Turns SIGTERM and SIGINT into a Qt signal. The handler writes the signal number as one byte to a
 * socket pair, and the event loop reads it from the other end, where ordinary code may run.
 */
#include "platform/signal_watcher.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalSockets[2] = {-1, -1};

extern "C" void forwardSignal(int signalNumber) {
  // A handler may call only async-signal-safe functions; write() is one, emitting a Qt signal is
  // not. SIGTERM, for instance, travels as the byte 15.
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

void install(int signalNumber) {
  struct sigaction action {};
  action.sa_handler = forwardSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signalNumber, &action, nullptr);
}

void restoreDefault(int signalNumber) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace

SignalWatcher::SignalWatcher(QObject* parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(signalSockets[1], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &SignalWatcher::deliverPending);
  // Installed last, when the pair and its reader are ready.
  install(SIGTERM);
  install(SIGINT);
}

SignalWatcher::~SignalWatcher() {
  // Handlers go first, so that none writes to a closed descriptor.
  restoreDefault(SIGINT);
  restoreDefault(SIGTERM);
  notifier_.reset();
  for (int& socket : signalSockets) {
    if (socket >= 0) ::close(socket);
    socket = -1;
  }
}

void SignalWatcher::deliverPending() {
  if (signalSockets[1] < 0) return;
  unsigned char byte = 0;
  while (::recv(signalSockets[1], &byte, 1, MSG_DONTWAIT) == 1) emit received(int(byte));
}
