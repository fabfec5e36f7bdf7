#include <unistd.h>

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

#include "fake_core.h"

// The stand-in core of the tests: `fake_core <socket path>`. Ends on SIGTERM, when the app's
// end of the socket closes, and on the crash method.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: fake_core <socket path>\n", stderr);
    return 2;
  }
  std::signal(SIGTERM, [](int) { ::_exit(0); });
  FakeCore core(QString::fromLocal8Bit(argv[1]), Scenario::fromEnvironment());
  core.start();
  return app.exec();
}
