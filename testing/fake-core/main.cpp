#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

#include "fake_core.h"

namespace {

// What the SIGTERM handler writes to the action log; only async-signal-safe calls use them. The
// line lives for the whole process, never destroyed: a SIGTERM can come while the process exits,
// after the static objects are gone.
int terminationLogFd = -1;
const QByteArray* terminationLine = nullptr;

void onTerminate(int) {
  if (terminationLogFd >= 0 && terminationLine) [[maybe_unused]]
    const ssize_t written =
        ::write(terminationLogFd, terminationLine->constData(), size_t(terminationLine->size()));
  ::_exit(0);
}

}  // namespace

// The stand-in core of the tests: `fake_core <socket path>`. Ends on SIGTERM and when the app's
// end of the socket closes (both recorded in the action log), and on the crash method.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: fake_core <socket path>\n", stderr);
    return 2;
  }
  const QByteArray logPath = qgetenv("QUORVANE_FAKE_CORE_LOG");
  if (!logPath.isEmpty()) {
    terminationLine = new QByteArray(FakeCore::processEventLine("SIGTERM"));
    terminationLogFd = ::open(logPath.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  }
  struct sigaction action {};
  action.sa_handler = onTerminate;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  FakeCore core(QString::fromLocal8Bit(argv[1]), Scenario::fromEnvironment());
  core.start();
  return app.exec();
}
