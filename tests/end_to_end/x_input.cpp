/*
 * Turns clicks, key presses and text into fake device events, sent to the X server over a
 * connection it does not own. Text goes character by character through the key press, which finds
 * the keycode in the server's own mapping and holds Shift where the symbol needs it. Each event is
 * flushed and followed by a pause before the next, so their order is that of the calls.
 */
#include "x_input.h"

#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

#include "test_support.h"
#include "x_display.h"

namespace {

constexpr xcb_keysym_t kShiftLeft = 0xffe1;
// Time for the app to take one event before the next, as between a person's key strokes.
constexpr auto kStrokePause = 15ms;

}  // namespace

XInput::XInput(const XDisplay& display)
    : connection_(display.connection()), root_(display.root()) {}

void XInput::fake(uint8_t type, uint8_t detail, QPoint point) {
  xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, root_, int16_t(point.x()),
                      int16_t(point.y()), 0);
  // xcb only queues the request; without the flush it could stay in the buffer through the pause.
  xcb_flush(connection_);
  spinFor(kStrokePause);
}

void XInput::click(QPoint screenPoint) {
  // Detail 0 makes the position absolute on the root window. The move comes first because the
  // button acts where the pointer stands.
  fake(XCB_MOTION_NOTIFY, 0, screenPoint);
  spinFor(50ms);
  fake(XCB_BUTTON_PRESS, 1);
  fake(XCB_BUTTON_RELEASE, 1);
}

std::optional<XInput::Stroke> XInput::strokeOf(xcb_keysym_t keysym) const {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  const xcb_keycode_t first = setup->min_keycode;
  // Both ends count: keycodes 8 to 255 make 248, which still fits the uint8_t of the request.
  const int count = setup->max_keycode - first + 1;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
      xcb_get_keyboard_mapping_reply(
          connection_, xcb_get_keyboard_mapping(connection_, first, uint8_t(count)), nullptr),
      &std::free);
  if (!mapping) return std::nullopt;
  // Points into the reply, so it is valid only while mapping lives. With 7 symbols per keycode,
  // code 2 with Shift is at index 15.
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int perKeycode = mapping->keysyms_per_keycode;
  // The first two columns of a keycode: the key alone, and with Shift.
  for (int code = 0; code < count; ++code)
    for (int column = 0; column < std::min(perKeycode, 2); ++column)
      if (keysyms[code * perKeycode + column] == keysym)
        return Stroke{xcb_keycode_t(first + code), column == 1};
  return std::nullopt;
}

void XInput::pressKey(xcb_keysym_t keysym) {
  const std::optional<Stroke> stroke = strokeOf(keysym);
  const std::optional<Stroke> shift = strokeOf(kShiftLeft);
  // A symbol the keyboard lacks is skipped before anything is pressed, so no Shift is left held
  // down.
  if (!stroke || (stroke->shifted && !shift)) return;
  if (stroke->shifted) fake(XCB_KEY_PRESS, shift->keycode);
  fake(XCB_KEY_PRESS, stroke->keycode);
  fake(XCB_KEY_RELEASE, stroke->keycode);
  if (stroke->shifted) fake(XCB_KEY_RELEASE, shift->keycode);
}

void XInput::typeText(const QString& text) {
  // Printable ASCII characters are their own keysyms.
  for (const QChar character : text) pressKey(xcb_keysym_t(character.unicode()));
}
