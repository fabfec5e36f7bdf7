#include "fake_panel.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

#include "test_support.h"

// The address stands in the certificate as an IP alternative name, because TLS clients check a
// numeric host against that entry.
PanelTls trustedLoopbackCertificate(const QString& directory) {
  const PanelTls tls{directory + QStringLiteral("/panel-cert.pem"),
                     directory + QStringLiteral("/panel-key.pem")};
  QProcess openssl;
  openssl.setStandardOutputFile(QProcess::nullDevice());
  openssl.setStandardErrorFile(QProcess::nullDevice());
  openssl.start(QStringLiteral("openssl"),
                {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                 "subjectAltName=IP:127.0.0.1", "-keyout", tls.key, "-out", tls.certificate});
  EXPECT_TRUE(openssl.waitForFinished(30000) && openssl.exitCode() == 0)
      << "openssl could not make the test certificate";
  // The default configuration belongs to the whole process and applies to connections set up
  // later, so this has to run before the first https request.
  QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
  EXPECT_TRUE(trusted.addCaCertificates(tls.certificate));
  QSslConfiguration::setDefaultConfiguration(trusted);
  return tls;
}

FakePanel::FakePanel(RefusalForm refusals, std::optional<PanelTls> tls)
    : scheme_(tls ? QStringLiteral("https") : QStringLiteral("http")) {
  // Port 0 lets the system pick a free port, so several panels can run side by side.
  QStringList arguments{QStringLiteral(QUORVANE_FAKE_PANEL), QStringLiteral("--port"),
                        QStringLiteral("0")};
  if (refusals == RefusalForm::real) arguments << QStringLiteral("--real-refusals");
  if (tls)
    arguments +=
        {QStringLiteral("--tls-cert"), tls->certificate, QStringLiteral("--tls-key"), tls->key};
  // Errors go to the test's own output, which leaves standard output to the line with the port.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The stand-in ends with the test process, also one that crashed or that a sanitizer ended,
  // which run no destructor: a stand-in left running would hold ctest's output pipe open.
  process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  process_.start(QStringLiteral("python3"), arguments);
  const bool ready = waitUntil([this] { return process_.canReadLine(); }, 10s);
  EXPECT_TRUE(ready) << "the stand-in panel did not start";
  const QByteArray line = process_.readLine().trimmed();
  // Skips five characters and reads the rest: five characters followed by 41873 give 41873. Text
  // that is no number gives 0.
  port_ = line.mid(5).toInt();
}

FakePanel::~FakePanel() {
  // Waiting after the kill lets the process end before its QProcess is destroyed.
  process_.kill();
  process_.waitForFinished(3000);
}

QString FakePanel::url(const QString& path) const {
  return QStringLiteral("%1://127.0.0.1:%2").arg(scheme_).arg(port_) + path;
}

// Blocks until the panel has answered, for at most 10 s. An answer that is not JSON becomes a null
// value.
Json FakePanel::control(const QByteArray& method, const QString& path, const QByteArray& body) {
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(url(path)));
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, body));
  EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }, 10s));
  const QByteArray answer = reply->readAll();
  return parseJson(std::string_view(answer.constData(), size_t(answer.size()))).value_or(Json());
}

void FakePanel::script(const Json& rules) {
  control("POST", QStringLiteral("/__control/script"), jsonBytes(rules));
}

int FakePanel::heldCount() {
  // -1 marks an answer without the field, which no real count can equal.
  return control("GET", QStringLiteral("/__control/held"), {}).value("held", -1);
}

void FakePanel::release() { control("POST", QStringLiteral("/__control/release"), {}); }

Json FakePanel::requests() { return control("GET", QStringLiteral("/__control/requests"), {}); }

Json FakePanel::requestsTo(const QString& path) {
  Json matching = Json::array();
  // The path is compared whole and without the query, which the log keeps in a field of its own.
  for (const Json& entry : requests())
    if (entry["path"] == path.toStdString()) matching.push_back(entry);
  return matching;
}

namespace {

// A socket bound to a loopback port without listening: connections to the port are refused,
// and no other socket can take the port while the test process runs.
class BoundUnlistenedPort {
 public:
  BoundUnlistenedPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port in the address is still 0, so bind picks a free one and getsockname tells which. If
    // a step fails, port_ stays 0.
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port_ = ntohs(address.sin_port);
  }
  ~BoundUnlistenedPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor a second time.
  BoundUnlistenedPort(const BoundUnlistenedPort&) = delete;
  BoundUnlistenedPort& operator=(const BoundUnlistenedPort&) = delete;

  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

}  // namespace

int closedPort() {
  // Static, so the port stays reserved until the program ends. Every caller gets the same number.
  static const BoundUnlistenedPort held;
  return held.port();
}
