/*
 * Opens an X connection of its own, selects the root window's substructure events to learn of
 * windows being mapped, and follows the first one that carries a class. Damage notifications for
 * that window then become time stamps on the caller's clock. Events are handled only inside
 * readEvents, so a stamp tells when the event was read, and the caller has to poll the descriptor
 * and read promptly. Clicks go through the same connection and need a window to have been found.
 */
#include "window_paint_watch.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <QThread>
#include <cstdlib>
#include <memory>

namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply) {
  // xcb allocates replies and events with malloc, hence free; a null reply is never passed to the
  // deleter.
  return {reply, &std::free};
}

// The program's own windows carry a class; its hidden leader window has none.
bool hasClass(xcb_connection_t* connection, xcb_window_t window) {
  auto reply = owned(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr));
  return reply && xcb_get_property_value_length(reply.get()) > 0;
}

}  // namespace

WindowPaintWatch::WindowPaintWatch(const QByteArray& display, const QElapsedTimer& clock)
    : clock_(clock) {
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(display.constData(), &screenNumber);
  // xcb_connect returns an object even on failure, and it must still be disconnected. connection_
  // stays null, so isReady() is false.
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return;
  }
  connection_ = connection;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
  if (!damage || !damage->present) return;
  // Damage requires the version exchange before its other requests; the reply itself is not
  // needed.
  owned(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1),
                                       nullptr));
  damageEvent_ = damage->first_event;
  const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
  xcb_flush(connection_);
}

WindowPaintWatch::~WindowPaintWatch() {
  if (connection_) xcb_disconnect(connection_);
}

int WindowPaintWatch::descriptor() const { return xcb_get_file_descriptor(connection_); }

void WindowPaintWatch::readEvents() {
  while (xcb_generic_event_t* raw = xcb_poll_for_event(connection_)) {
    const auto event = owned(raw);
    // The top bit marks events sent by another client and is not part of the type.
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAP_NOTIFY && window_ == 0) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
      if (hasClass(connection_, map->window)) watch(map->window);
    } else if (damageEvent_ != 0 && type == damageEvent_ + XCB_DAMAGE_NOTIFY) {
      const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
      // One entry per paint: the region is emptied so that the next paint reports again.
      xcb_damage_subtract(connection_, notify->damage, XCB_NONE, XCB_NONE);
      if (paintsMs_.empty() || paintsMs_.back() != clock_.elapsed())
        paintsMs_.push_back(clock_.elapsed());
    }
  }
  // Sends the queued damage requests; while they sit in the buffer, the server reports no further
  // paint.
  xcb_flush(connection_);
}

void WindowPaintWatch::watch(xcb_window_t window) {
  window_ = window;
  mappedAtMs_ = clock_.elapsed();
  damage_ = xcb_generate_id(connection_);
  // This level reports only when the region turns from empty to non-empty, which is why readEvents
  // subtracts it.
  xcb_damage_create(connection_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
}

qint64 WindowPaintWatch::firstPaintFrom(qint64 ms) const {
  // Stamps are in ascending order, so the first match is the earliest: with 120, 180 and 240,
  // asking from 150 gives 180.
  for (const qint64 paint : paintsMs_)
    if (paint >= ms) return paint;
  return -1;
}

void WindowPaintWatch::click(int x, int y) {
  // The fake motion takes root coordinates, so the window's point is translated first.
  auto translated = owned(xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window_, root_, int16_t(x), int16_t(y)),
      nullptr));
  if (!translated) return;
  xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, translated->dst_x,
                      translated->dst_y, 0);
  xcb_flush(connection_);
  QThread::msleep(60);
  xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(connection_);
  QThread::msleep(60);
}
