#include "xvfb_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool XvfbServer::start() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    // The server ends with the test process, also one that crashed or that a sanitizer ended,
    // which run no destructor: a server left running would hold ctest's output pipe open.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1) _exit(0);
    // Xvfb picks a free display and writes its number to the descriptor once it listens.
    close(fds[0]);
    char descriptor[16];
    std::snprintf(descriptor, sizeof descriptor, "%d", fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", descriptor, "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  QByteArray number;
  pollfd reading{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&reading, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number.append(c);
  close(fds[0]);
  if (number.isEmpty()) return false;
  display_ = ":" + number;
  return true;
}
