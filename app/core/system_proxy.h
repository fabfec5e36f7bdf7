#pragma once

#include <QCoroTask>
#include <QStringList>

// The operating system's proxy settings: pointed at the app's mixed port on 127.0.0.1 while the
// proxy runs, given back as the user had them afterwards. Each platform's layer keeps the user's
// own settings before it changes them, so that switching off, in this run or after a crash in a
// later one, puts them back.
class SystemProxy {
 public:
  virtual ~SystemProxy() = default;

  // HTTP, HTTPS and SOCKS through 127.0.0.1:port, with the bypass list; true when it took.
  virtual QCoro::Task<bool> setSystemProxy(int port, QStringList bypassDomains) = 0;
  // Puts the user's settings back wherever the app's (at this port or the port it recorded) are
  // still in place; true when nothing is left to put back.
  virtual QCoro::Task<bool> clearSystemProxy(int port) = 0;
};
