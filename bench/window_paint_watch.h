#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <vector>

// Watches an X display for the program's top-level window and times what is drawn into it
// (the Damage extension): when it was mapped, and every paint since, in milliseconds on the
// given clock. It can also click into the window (XTest) as a user would.
class WindowPaintWatch {
 public:
  WindowPaintWatch(const QByteArray& display, const QElapsedTimer& clock);
  ~WindowPaintWatch();
  WindowPaintWatch(const WindowPaintWatch&) = delete;
  WindowPaintWatch& operator=(const WindowPaintWatch&) = delete;

  bool isReady() const { return connection_ != nullptr && damageEvent_ != 0; }
  // The connection's descriptor, for a poll beside other input.
  int descriptor() const;
  // Handles the events that arrived.
  void readEvents();

  bool mapped() const { return window_ != 0; }
  qint64 mappedAtMs() const { return mappedAtMs_; }
  const std::vector<qint64>& paintsMs() const { return paintsMs_; }
  // The first paint at or after the time; -1 when none came yet.
  qint64 firstPaintFrom(qint64 ms) const;
  // A left click at the window's point, then a short pause.
  void click(int x, int y);

 private:
  void watch(xcb_window_t window);

  const QElapsedTimer& clock_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  uint8_t damageEvent_ = 0;
  uint32_t damage_ = 0;
  xcb_window_t window_ = 0;
  qint64 mappedAtMs_ = -1;
  std::vector<qint64> paintsMs_;
};
