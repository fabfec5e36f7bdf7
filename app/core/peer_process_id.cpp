/*
 * Asks the kernel through getsockopt which process is at the socket's other end, with one option
 * for Linux and another for macOS; other systems get none.
 */
#include "core/peer_process_id.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

std::optional<qint64> peerProcessId(qintptr socketDescriptor) {
  if (socketDescriptor < 0) return std::nullopt;
#if defined(Q_OS_LINUX)
  ucred credentials{};
  socklen_t length = sizeof(credentials);
  if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
    return std::nullopt;
  return credentials.pid;
#elif defined(Q_OS_MACOS)
  pid_t pid = 0;
  socklen_t length = sizeof(pid);
  if (getsockopt(int(socketDescriptor), SOL_LOCAL, LOCAL_PEERPID, &pid, &length) != 0)
    return std::nullopt;
  return pid;
#else
  return std::nullopt;
#endif
}
