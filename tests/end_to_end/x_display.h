#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QProcess>
#include <QSet>
#include <QSize>
#include <QString>
#include <memory>

// A private X display (Xvfb) with a connection to it, standing in for the window manager: it
// finds windows by title, reads their state and sends them what a window manager or a
// keyboard would.
class XDisplay {
 public:
  XDisplay();
  ~XDisplay();

  bool isReady() const { return connection_ != nullptr; }
  xcb_connection_t* connection() const { return connection_; }
  xcb_window_t root() const { return root_; }
  const QString& name() const { return name_; }

  // The top-level window with the title, 0 when there is none.
  xcb_window_t findWindow(const QString& title);
  bool isViewable(xcb_window_t window);
  QSize size(xcb_window_t window);

  // The window manager's close request (WM_DELETE_WINDOW).
  void requestClose(xcb_window_t window);
  // What a person dragging the window's border asks for.
  void resize(xcb_window_t window, QSize size);
  // Whether the program asked the window manager to minimise the window (WM_CHANGE_STATE to
  // IconicState), as it does where a window manager runs.
  bool iconifyRequested(xcb_window_t window);
  // Gives the window the keyboard focus and presses Ctrl with the key of the character.
  void pressControlKey(xcb_window_t window, char character);
  // Gives the window the keyboard focus and presses the key of the keysym with the modifiers.
  void pressKey(xcb_window_t window, xcb_keysym_t keysym, uint16_t modifiers = 0);

 private:
  xcb_atom_t atom(const char* name);
  QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type);
  void readEvents();

  QProcess server_;
  QString name_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  QSet<xcb_window_t> iconified_;
};
