/*
 * Runs a virtual X server and acts on it as a second client, beside the program under test. The
 * constructor gets the server's display name and opens one connection, which the other methods
 * share. Queries send a request and block for its reply, while actions only queue a request and
 * flush it, so their effect on the program comes later and callers have to wait for it. Events
 * addressed to the root window pile up on the connection until readEvents() drains them.
 */
#include "x_display.h"

#include <QStandardPaths>
#include <cstdlib>
#include <cstring>

#include "test_support.h"

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb allocates replies with malloc, so they go back through free. A null reply, which a failed
// request gives, can be wrapped too: unique_ptr skips its deleter then.
template <typename Reply>
ReplyPointer<Reply> owned(Reply* reply) {
  return ReplyPointer<Reply>(reply, &std::free);
}

}  // namespace

XDisplay::XDisplay() {
  // Xvfb picks a free display and writes its number to the given descriptor once it listens.
  server_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
  if (!server_.waitForStarted(10000)) return;
  if (!waitUntil([&] { return server_.canReadLine(); }, 20s)) return;
  // The line holds the bare number, so "99" becomes the display name ":99".
  name_ = QStringLiteral(":") + QString::fromLatin1(server_.readLine().trimmed());

  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(name_.toLatin1().constData(), &screenNumber);
  // xcb_connect gives a connection object even on failure, and that too has to be released.
  // connection_ is set only after this check, so the destructor does not release it twice.
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return;
  }
  connection_ = connection;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;
  // Requests a program sends the window manager arrive at the root window.
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection_);
}

XDisplay::~XDisplay() {
  if (connection_) xcb_disconnect(connection_);
  server_.terminate();
  server_.waitForFinished(5000);
}

// The 0 lets the server create a name it does not know yet, so the result does not depend on
// whether the program has used it first.
xcb_atom_t XDisplay::atom(const char* name) {
  auto reply = owned(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The length of 256 counts four-byte units, so at most 1024 bytes come back. A property that is
// missing or of another type reads as empty.
QByteArray XDisplay::property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
  auto reply = owned(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, name, type, 0, 256), nullptr));
  if (!reply) return {};
  return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                    xcb_get_property_value_length(reply.get()));
}

// Looks only at direct children of the root, and returns 0 when none matches. A window placed
// inside another one's frame would not be found.
xcb_window_t XDisplay::findWindow(const QString& wanted) {
  auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
  if (!tree) return 0;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
    // The program's own windows carry a class; its hidden leader window has only the title.
    if (QString::fromUtf8(property(children[i], atom("_NET_WM_NAME"), atom("UTF8_STRING"))) ==
            wanted &&
        !property(children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).isEmpty())
      return children[i];
  return 0;
}

bool XDisplay::isViewable(xcb_window_t window) {
  auto attributes = owned(xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window), nullptr));
  // Viewable is stricter than mapped: the ancestors must be mapped as well.
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QSize XDisplay::size(xcb_window_t window) {
  auto geometry =
      owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
  return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

// Asks the program to close the window itself, as a window manager's close button does, so its own
// close handling runs.
void XDisplay::requestClose(xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = atom("WM_PROTOCOLS");
  message.data.data32[0] = atom("WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the server delivers the message to the client that created the
  // window.
  xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection_);
}

void XDisplay::resize(xcb_window_t window, QSize size) {
  // The values must follow the order of the mask's bits, width before height.
  const uint32_t values[] = {uint32_t(size.width()), uint32_t(size.height())};
  xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(connection_);
}

void XDisplay::readEvents() {
  const xcb_atom_t changeState = atom("WM_CHANGE_STATE");
  constexpr uint32_t kIconicState = 3;
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    // The top bit marks events sent by another client. A sent client message arrives as 161 (128 +
    // 33), and the mask brings it back to 33.
    if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
      const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
      if (message->type == changeState && message->data.data32[0] == kIconicState)
        iconified_.insert(message->window);
    }
    std::free(event);
  }
}

// Requests are remembered, so one seen by an earlier call still counts here.
bool XDisplay::iconifyRequested(xcb_window_t window) {
  readEvents();
  return iconified_.contains(window);
}

void XDisplay::pressControlKey(xcb_window_t window, char character) {
  // Keysyms of printable ASCII characters equal their codes: 'q' is 0x71 in both.
  pressKey(window, xcb_keysym_t(character), XCB_MOD_MASK_CONTROL);
}

void XDisplay::pressKey(xcb_window_t window, xcb_keysym_t keysym, uint16_t modifiers) {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  const xcb_keycode_t first = setup->min_keycode;
  const int count = setup->max_keycode - first + 1;
  auto mapping = owned(xcb_get_keyboard_mapping_reply(
      connection_, xcb_get_keyboard_mapping(connection_, first, uint8_t(count)), nullptr));
  if (!mapping) return;
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  xcb_keycode_t keycode = 0;
  // The table holds a fixed number of keysyms for each keycode in turn, and the first match wins.
  // With 7 per keycode and a first keycode of 8, index 15 gives 8 + 15 / 7 = 10.
  for (int i = 0; i < count * mapping->keysyms_per_keycode && !keycode; ++i)
    if (keysyms[i] == keysym) keycode = xcb_keycode_t(first + i / mapping->keysyms_per_keycode);
  if (!keycode) return;

  xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  xcb_flush(connection_);
  // Gives the program time to handle the focus change before the key arrives.
  spinFor(200ms);
  // A full stroke is a press and then a release, each sent under its own mask, so that it reaches
  // clients that selected that kind of event.
  for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
    xcb_key_press_event_t key{};
    key.response_type = type;
    key.detail = keycode;
    key.time = XCB_CURRENT_TIME;
    key.root = root_;
    key.event = window;
    key.child = XCB_NONE;
    key.same_screen = 1;
    key.state = modifiers;
    xcb_send_event(connection_, 0, window,
                   type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&key));
  }
  xcb_flush(connection_);
}
