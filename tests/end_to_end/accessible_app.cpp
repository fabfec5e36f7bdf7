/*
 * Finds and reads the widgets of a running application through AT-SPI, the Linux accessibility
 * interface, over D-Bus. The constructor asks the session bus for the accessibility bus and
 * connects to it; waitForRegistration then finds the application by process id and stores its bus
 * name, which the later queries need. From there showingElements walks the tree afresh on each
 * call, and waitFor, waitForName and describe build on that walk, so their results are snapshots
 * that the application may already have outdated.
 */
#include "accessible_app.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include "test_support.h"

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
// Bounds the recursion in collect, which would otherwise not end if an element were reachable from
// itself.
constexpr int kMaximumDepth = 60;
// AT-SPI sends the states as a bit set in 32-bit words; state 25 lies in the first word, so only
// that one is tested.
constexpr quint32 kShowingState = 1u << 25;
constexpr quint32 kScreenCoordinates = 0;

// The AT-SPI bus of the session, where the applications and the registry meet.
QDBusConnection accessibilityBus(const QDBusConnection& session) {
  const QDBusMessage reply = session.call(QDBusMessage::createMethodCall(
      QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
      QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
  const QString address = reply.type() == QDBusMessage::ReplyMessage
                              ? reply.arguments().value(0).toString()
                              : QString();
  // Qt keeps connections by name for the whole process, so two instances alive together would
  // share this one, and the destructor of either would close it for both.
  return QDBusConnection::connectToBus(address, QStringLiteral("quorvane-accessibility"));
}

QDBusMessage call(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& method,
                  const QVariantList& arguments = {}) {
  QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
  message.setArguments(arguments);
  // Blocks for up to 5 seconds. A failure comes back as an error message rather than an exception,
  // so callers check the reply's type before using its arguments.
  return bus.call(message, QDBus::Block, 5000);
}

// The (service, path) pairs of an a(so) reply.
QList<std::pair<QString, QString>> references(const QDBusMessage& reply) {
  QList<std::pair<QString, QString>> found;
  // A failed call gives an empty list, so callers treat it like an element without children.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return found;
  // Must be const: that selects the reading overloads of beginArray and beginStructure, while the
  // non-const ones are for writing.
  const QDBusArgument argument = reply.arguments().first().value<QDBusArgument>();
  argument.beginArray();
  while (!argument.atEnd()) {
    QString service;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> service >> path;
    argument.endStructure();
    found.append({service, path.path()});
  }
  argument.endArray();
  return found;
}

QString property(const QDBusConnection& bus, const QString& service, const QString& path,
                 const QString& name) {
  const QDBusMessage reply =
      call(bus, service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
           QStringLiteral("Get"), {kAccessible, name});
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  // Properties.Get wraps its value in a D-Bus variant, which has to be unwrapped before the string
  // can be read.
  return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

}  // namespace

AccessibleApp::AccessibleApp(const QDBusConnection& session, qint64 processId)
    : bus_(accessibilityBus(session)), processId_(processId) {}

AccessibleApp::~AccessibleApp() {
  QDBusConnection::disconnectFromBus(QStringLiteral("quorvane-accessibility"));
}

bool AccessibleApp::waitForRegistration(std::chrono::milliseconds timeout) {
  return waitUntil(
      [&] {
        const QDBusMessage children = call(bus_, QStringLiteral("org.a11y.atspi.Registry"), kRoot,
                                           kAccessible, QStringLiteral("GetChildren"));
        for (const auto& [service, path] : references(children)) {
          // The registry lists applications by bus name only, so the bus itself is asked which
          // process owns each name. An application that has quit in the meantime gives an error
          // reply and is passed over.
          const QDBusMessage owner =
              call(bus_, QStringLiteral("org.freedesktop.DBus"),
                   QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
                   QStringLiteral("GetConnectionUnixProcessID"), {service});
          if (owner.type() == QDBusMessage::ReplyMessage &&
              owner.arguments().value(0).toLongLong() == processId_) {
            service_ = service;
            return true;
          }
        }
        return false;
      },
      timeout);
}

// Adds the element before its children, so the list is in tree order with parents first. Each
// visited element costs up to six blocking calls, which makes a walk over a large window slow.
void AccessibleApp::collect(const QString& path, int depth, QList<AccessibleElement>& into) const {
  if (depth > kMaximumDepth) return;
  AccessibleElement element;
  element.service = service_;
  element.path = path;
  const QDBusMessage state = call(bus_, service_, path, kAccessible, QStringLiteral("GetState"));
  if (state.type() != QDBusMessage::ReplyMessage) return;
  const QList<quint32> states = qdbus_cast<QList<quint32>>(state.arguments().value(0));
  element.showing = !states.isEmpty() && (states.first() & kShowingState);
  // The application's root is no widget and shows nothing itself.
  if (!element.showing && path != kRoot) return;
  element.name = property(bus_, service_, path, QStringLiteral("Name"));
  element.description = property(bus_, service_, path, QStringLiteral("Description"));
  element.role = call(bus_, service_, path, kAccessible, QStringLiteral("GetRoleName"))
                     .arguments()
                     .value(0)
                     .toString();
  const QDBusMessage extents =
      call(bus_, service_, path, QStringLiteral("org.a11y.atspi.Component"),
           QStringLiteral("GetExtents"), {kScreenCoordinates});
  // An element that doesn't answer with extents is still listed, with a default rectangle.
  if (extents.type() == QDBusMessage::ReplyMessage && !extents.arguments().isEmpty()) {
    const QDBusArgument box = extents.arguments().first().value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    element.extents = QRect(x, y, width, height);
  }
  if (path != kRoot) into.append(element);
  const QDBusMessage children =
      call(bus_, service_, path, kAccessible, QStringLiteral("GetChildren"));
  // Only the child's path is used; its service is taken to be that of the application.
  for (const auto& child : references(children)) collect(child.second, depth + 1, into);
}

QList<AccessibleElement> AccessibleApp::showingElements() const {
  QList<AccessibleElement> elements;
  if (isValid()) collect(kRoot, 0, elements);
  return elements;
}

std::optional<AccessibleElement> AccessibleApp::waitFor(
    const std::function<bool(const AccessibleElement&)>& test,
    std::chrono::milliseconds timeout) const {
  // Stays empty when the time runs out, so the outcome of waitUntil needs no separate check. With
  // several matches the first in tree order wins.
  std::optional<AccessibleElement> found;
  waitUntil(
      [&] {
        for (const AccessibleElement& element : showingElements()) {
          if (!test(element)) continue;
          found = element;
          return true;
        }
        return false;
      },
      timeout);
  return found;
}

std::optional<AccessibleElement> AccessibleApp::waitForName(
    const QString& name, const QString& role, std::chrono::milliseconds timeout) const {
  return waitFor(
      [&](const AccessibleElement& element) {
        // The name must match exactly, while an empty role accepts every role.
        return element.name == name && (role.isEmpty() || element.role == role);
      },
      timeout);
}

QString AccessibleApp::describe() const {
  QStringList lines;
  for (const AccessibleElement& element : showingElements())
    lines.append(QStringLiteral("%1: %2 [%3] %4,%5 %6x%7")
                     .arg(element.role, element.name, element.description)
                     .arg(element.extents.x())
                     .arg(element.extents.y())
                     .arg(element.extents.width())
                     .arg(element.extents.height()));
  return lines.join(u'\n');
}
