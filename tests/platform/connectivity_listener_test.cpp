/*
 * Tests how the network state is worked out from two sources: the kernel's route messages and a
 * network service on D-Bus. The route tests build netlink messages by hand, including broken ones,
 * and compare the reader's answer on live data with the table under /proc. The bus tests put a
 * fake service on the session bus and watch the listener's reports, then take the bus away to see
 * the routes used instead. Tests that need a session bus or a default route skip themselves where
 * there is none.
 */
#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QFile>
#include <cstring>

#include "platform/connectivity_listener.h"
#include "platform/network_manager_watch.h"
#include "platform/route_watch.h"
#include "test_support.h"

namespace {

// The defaults describe a default route in the main table without an interface, so a case names
// only what differs. A destination length of 0 is what makes a route the default one.
struct Route {
  unsigned char dstLength = 0;
  unsigned char table = RT_TABLE_MAIN;
  int interface = 0;  // no RTA_OIF when 0
  unsigned short type = RTM_NEWROUTE;
};

// Lays out one netlink message as the kernel does: header, route body and, if an interface is
// given, one attribute with its index. Unset bytes stay zero.
QByteArray message(const Route& route) {
  const unsigned attribute = route.interface ? RTA_SPACE(sizeof(int)) : 0;
  QByteArray bytes(static_cast<qsizetype>(NLMSG_SPACE(sizeof(rtmsg)) + attribute), '\0');
  auto* header = reinterpret_cast<nlmsghdr*>(bytes.data());
  // The length covers header, body and attribute: 16 + 12 = 28 bytes without an interface, and 36
  // with one, since the attribute takes a 4-byte header and a 4-byte index.
  header->nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg)) + attribute;
  header->nlmsg_type = route.type;
  auto* body = static_cast<rtmsg*>(NLMSG_DATA(header));
  body->rtm_dst_len = route.dstLength;
  body->rtm_table = route.table;
  body->rtm_type = RTN_UNICAST;
  if (route.interface) {
    rtattr* oif = RTM_RTA(body);
    oif->rta_type = RTA_OIF;
    oif->rta_len = RTA_LENGTH(sizeof(int));
    std::memcpy(RTA_DATA(oif), &route.interface, sizeof(int));
  }
  return bytes;
}

// Messages can simply be joined, because 28 and 36 are both multiples of 4 and need no padding in
// between.
QByteArray dump(std::initializer_list<Route> routes) {
  QByteArray bytes;
  for (const Route& route : routes) bytes += message(route);
  return bytes;
}

TEST(RouteDump, FindsTheMainTablesDefaultRoute) {
  struct Case {
    const char* name;
    QByteArray dump;
    std::optional<int> expected;
  };
  const Route done{.type = NLMSG_DONE};
  QByteArray truncated = dump({{.interface = 3}});
  // Leaves 30 of the 36 bytes while the header still claims 36, so the message must not be
  // believed.
  truncated.chop(6);
  const Case cases[] = {
      {"default", dump({{.interface = 3}}), 3},
      {"after subnet routes", dump({{.dstLength = 24, .interface = 2}, {.interface = 7}}), 7},
      {"only subnets",
       dump({{.dstLength = 24, .interface = 2}, {.dstLength = 64, .interface = 2}}),
       {}},
      {"another table", dump({{.table = RT_TABLE_LOCAL, .interface = 4}}), {}},
      {"no interface", dump({{}}), {}},
      {"after the end", dump({done, {.interface = 3}}), {}},
      {"truncated", truncated, {}},
      {"empty", QByteArray(), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(defaultRouteInterface(c.dump), c.expected) << c.name;
}

// Bytes that end where a page that cannot be read begins, so a read past them faults.
class GuardedBytes {
 public:
  // Maps two pages, closes the second and copies the bytes to the end of the first. With 4096-byte
  // pages, 18 bytes start at offset 4078. The bytes must fit in one page. If the mapping fails the
  // object stays empty, so isValid has to be checked before the view is used.
  explicit GuardedBytes(const QByteArray& bytes) {
    const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    void* map =
        ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return;
    map_ = static_cast<char*>(map);
    length_ = 2 * page;
    ::mprotect(map_ + page, page, PROT_NONE);
    data_ = map_ + page - bytes.size();
    std::memcpy(data_, bytes.constData(), size_t(bytes.size()));
    size_ = bytes.size();
  }
  ~GuardedBytes() {
    if (map_) ::munmap(map_, length_);
  }
  // Not copyable, because two owners would unmap the same pages.
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;

  bool isValid() const { return map_ != nullptr; }
  QByteArrayView view() const { return QByteArrayView(data_, size_); }

 private:
  char* map_ = nullptr;
  size_t length_ = 0;
  char* data_ = nullptr;
  qsizetype size_ = 0;
};

// A last message whose length is no multiple of 4 (the kernel pads its own) ends the scan
// without a read past the buffer; the readers get the bytes in place, with nothing after them.
TEST(RouteDump, AnUnpaddedLastMessageEndsTheScanWithinTheBuffer) {
  nlmsghdr header{};
  // A 16-byte header and 2 bytes of content. Rounded up to 4 this is 20, so a scan that steps by
  // the rounded length lands 2 bytes past the end and must notice that nothing is left.
  header.nlmsg_len = 18;
  header.nlmsg_type = RTM_NEWROUTE;
  const QByteArray unpadded =
      QByteArray(reinterpret_cast<const char*>(&header), sizeof header) + QByteArray(2, '\0');
  // Here the short message follows a full one of 36 bytes, so the scan reaches it by stepping and
  // not at the start.
  const QByteArray afterASubnet = dump({{.dstLength = 24, .interface = 2}}) + unpadded;
  for (const QByteArray& bytes : {unpadded, afterASubnet}) {
    const GuardedBytes guarded(bytes);
    ASSERT_TRUE(guarded.isValid());
    EXPECT_EQ(defaultRouteInterface(guarded.view()), std::nullopt);
    EXPECT_FALSE(endsRouteDump(guarded.view()));
  }
  // The opposite case: a complete end message right at the border is still read, and the route
  // before it is found.
  const GuardedBytes ended(dump({{.interface = 5}, {.type = NLMSG_DONE}}));
  EXPECT_EQ(defaultRouteInterface(ended.view()), 5);
  EXPECT_TRUE(endsRouteDump(ended.view()));
}

// The kernel's own dump agrees with the IPv4 table under /proc.
TEST(RouteDump, ReadsTheKernelsDefaultRoute) {
  QFile table(QStringLiteral("/proc/net/route"));
  ASSERT_TRUE(table.open(QIODevice::ReadOnly));
  std::optional<int> expected;
  for (const QByteArray& line : table.readAll().split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    // Field 1 is the destination and field 7 the mask; both are zero for a default route. The size
    // check comes first because the last line is empty and has too few fields.
    if (fields.size() > 7 && fields[1] == "00000000" && fields[7] == "00000000")
      expected = static_cast<int>(if_nametoindex(fields[0].constData()));
  }
  if (!expected) GTEST_SKIP() << "This machine has no IPv4 default route";
  EXPECT_EQ(RouteWatch::currentDefaultRouteInterface(), expected);
}

TEST(NetworkManagerResult, NamesStateAndConnectionType) {
  struct Case {
    uint state;
    const char* type;
    const char* expected;
  };
  // States 50, 60 and 70 give the connection's type, 20 and 40 give none whatever the type, and 0
  // with no type gives other, so an unknown state is not taken for offline.
  const Case cases[] = {
      {70, "802-11-wireless", "wifi"},
      {60, "802-3-ethernet", "ethernet"},
      {50, "gsm", "mobile"},
      {70, "bluetooth", "bluetooth"},
      {70, "vpn", "other"},
      {20, "802-3-ethernet", "none"},
      {40, "802-11-wireless", "none"},
      {0, "", "other"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(networkManagerResult(c.state, QString::fromLatin1(c.type)),
              QString::fromLatin1(c.expected))
        << c.state << ' ' << c.type;
}

// A network service on the bus, with the properties and signal the listener reads.
class FakeNetworkService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
  Q_PROPERTY(uint State READ state)
  Q_PROPERTY(QString PrimaryConnectionType READ primaryConnectionType)

 public:
  uint state() const { return state_; }
  QString primaryConnectionType() const { return type_; }
  // Both fields change before the signal goes out. The signal carries only the state, so a
  // listener that reads the type in response must already find the new one.
  void set(uint state, QString type) {
    state_ = state;
    type_ = std::move(type);
    emit StateChanged(state_);
  }

 signals:
  void StateChanged(uint state);

 private:
  uint state_ = 70;
  QString type_ = QStringLiteral("802-3-ethernet");
};

TEST(ConnectivityListenerBus, ReportsEachChangeOfTheNetworkService) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) GTEST_SKIP() << "No session bus";
  const QString name = QStringLiteral("org.freedesktop.NetworkManager");
  FakeNetworkService service;
  // The object is registered before the name, so whoever sees the name appear finds the object
  // there.
  ASSERT_TRUE(
      bus.registerObject(QStringLiteral("/org/freedesktop/NetworkManager"), &service,
                         QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSignals));
  ASSERT_TRUE(bus.registerService(name));

  QStringList reports;
  ConnectivityListener listener([&](const QString& results) { reports << results; }, bus);
  // The first state arrives through the event loop, so it is waited for before anything is
  // changed.
  ASSERT_TRUE(waitUntil([&] { return listener.resultsText() == u"[ethernet]"; }));
  EXPECT_TRUE(reports.isEmpty()) << "the state at start is not a change";

  service.set(20, QStringLiteral("802-3-ethernet"));
  // Each report is awaited before the next change, or two changes could run together into one
  // report.
  ASSERT_TRUE(waitUntil([&] { return reports.size() == 1; }));
  service.set(70, QStringLiteral("802-11-wireless"));
  ASSERT_TRUE(waitUntil([&] { return reports.size() == 2; }));
  service.set(70, QStringLiteral("802-11-wireless"));  // no change: no report
  // Gives a wrong third report time to arrive before the list is compared.
  spinFor(std::chrono::milliseconds(200));
  EXPECT_EQ(reports, (QStringList{QStringLiteral("[none]"), QStringLiteral("[wifi]")}));

  // The shared bus connection outlives this test but the service object does not, so both
  // registrations are taken back.
  bus.unregisterService(name);
  bus.unregisterObject(QStringLiteral("/org/freedesktop/NetworkManager"));
}

// Without the service the kernel's routes stand in from the start.
TEST(ConnectivityListenerBus, WithoutTheServiceTheRoutesAnswer) {
  // No socket exists at this path, so the connection fails and the listener has no service to ask.
  QDBusConnection bus = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"),
                                                      QStringLiteral("none"));
  ConnectivityListener listener([](const QString&) {}, bus);
  const std::optional<int> route = RouteWatch::currentDefaultRouteInterface();
  if (!route) {
    EXPECT_EQ(listener.resultsText(), u"[none]");
    return;
  }
  // The kind of network depends on the machine, so with a default route the test only demands that
  // it is not none.
  EXPECT_NE(listener.resultsText(), u"[none]");
}

}  // namespace

#include "connectivity_listener_test.moc"
