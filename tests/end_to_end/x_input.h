#pragma once

#include <xcb/xcb.h>

#include <QPoint>
#include <QString>
#include <optional>

class XDisplay;

// Input as a person gives it, through the X server's test extension: the pointer moves and
// clicks and keys go down and up as from real devices, so the app sees them as it would a
// user's.
class XInput {
 public:
  // Over the display's connection.
  explicit XInput(const XDisplay& display);

  bool isReady() const { return connection_ != nullptr; }

  void click(QPoint screenPoint);
  // Types text of the US keyboard's printable ASCII characters.
  void typeText(const QString& text);
  // Presses and releases one key, given by its X keysym (0xff0d Return, 0xff1b Escape).
  void pressKey(xcb_keysym_t keysym);

 private:
  struct Stroke {
    xcb_keycode_t keycode = 0;
    bool shifted = false;
  };
  std::optional<Stroke> strokeOf(xcb_keysym_t keysym) const;
  void fake(uint8_t type, uint8_t detail, QPoint point = {});

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};
