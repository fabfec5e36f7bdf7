#include "fake_panel.h"

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>

#include "test_support.h"

FakePanel::FakePanel(RefusalForm refusals) {
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QStringList arguments{QStringLiteral(QUORVANE_FAKE_PANEL), QStringLiteral("--port"),
                        QStringLiteral("0")};
  if (refusals == RefusalForm::real) arguments << QStringLiteral("--real-refusals");
  process_.start(QStringLiteral("python3"), arguments);
  const bool ready = waitUntil([this] { return process_.canReadLine(); }, 10s);
  EXPECT_TRUE(ready) << "the stand-in panel did not start";
  const QByteArray line = process_.readLine().trimmed();
  port_ = line.mid(5).toInt();
}

FakePanel::~FakePanel() {
  process_.kill();
  process_.waitForFinished(3000);
}

QString FakePanel::url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_) + path;
}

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

Json FakePanel::requests() { return control("GET", QStringLiteral("/__control/requests"), {}); }

Json FakePanel::requestsTo(const QString& path) {
  Json matching = Json::array();
  for (const Json& entry : requests())
    if (entry["path"] == path.toStdString()) matching.push_back(entry);
  return matching;
}

int closedPort() {
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  return server.serverPort();
}
