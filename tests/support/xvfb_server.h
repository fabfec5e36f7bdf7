#pragma once

#include <sys/types.h>

#include <QByteArray>

// A private X server (Xvfb) on a free display, for test programs whose widgets must live in a
// real window. It is started before the QApplication exists, so it uses no Qt event loop.
class XvfbServer {
 public:
  XvfbServer() = default;
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  ~XvfbServer();

  // Starts the server and waits until it listens; false when it could not be started.
  bool start();
  // The display name, ":N".
  const QByteArray& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  QByteArray display_;
};
