#pragma once

#include <QProcess>
#include <QString>
#include <optional>

#include "base/json.h"

// How the stand-in refuses: every refusal as HTTP 200 with a message, or with the statuses and
// bodies of deployed panels (500, 400 "fail", 422 with "errors", 404 for an absent route).
enum class RefusalForm { described, real };

// The certificate and key of a stand-in panel serving https.
struct PanelTls {
  QString certificate;
  QString key;
};

// A certificate for 127.0.0.1 made in the directory and trusted by this test program.
PanelTls trustedLoopbackCertificate(const QString& directory);

// One stand-in panel process on a free loopback port, scripted per test.
class FakePanel {
 public:
  explicit FakePanel(RefusalForm refusals = RefusalForm::described,
                     std::optional<PanelTls> tls = std::nullopt);
  explicit FakePanel(PanelTls tls) : FakePanel(RefusalForm::described, std::move(tls)) {}
  ~FakePanel();

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" (https with TLS) followed by the path.
  QString url(const QString& path = QString()) const;
  QString apiBase() const { return url(QStringLiteral("/api/v1")); }

  void script(const Json& rules);
  // The requests that "hold" rules keep waiting, and letting them all go on.
  int heldCount();
  void release();
  Json requests();
  // The logged requests to one path.
  Json requestsTo(const QString& path);

 private:
  Json control(const QByteArray& method, const QString& path, const QByteArray& body);

  QProcess process_;
  QString scheme_;
  int port_ = 0;
};

// A loopback port on which nothing listens.
int closedPort();
