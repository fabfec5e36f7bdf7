#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "panel/cancel_token.h"
#include "base/json.h"

using HttpFields = QList<std::pair<QString, QString>>;

// One request as the callers describe it. Query and form values are percent-encoded in full when
// the request is sent, so no value can change the request's shape.
struct HttpRequest {
  QByteArray method = "GET";
  QString target;  // a path under the client's base URL, or an absolute http(s) URL
  HttpFields query;
  std::optional<HttpFields> form;
  std::optional<Json> json;
  QList<std::pair<QByteArray, QByteArray>> headers;  // replace default headers of the same name
  bool acceptAnyStatus = false;                      // else only 2xx answers are answers
  bool plainText = false;                            // keep the body as text, never decode JSON
  std::optional<std::chrono::milliseconds> sendTimeout;
  std::optional<std::chrono::milliseconds> receiveTimeout;
  std::shared_ptr<CancelToken> cancelToken;
  int retryCount = 0;

  static HttpRequest get(QString target, HttpFields query = {});
  static HttpRequest postForm(QString target, HttpFields form);
  static HttpRequest postJson(QString target, Json json);

  bool isAbsolute() const;
  bool isRead() const { return method == "GET" || method == "HEAD"; }
};

// Every byte outside the unreserved set percent-encoded ("+" and "&" included).
QByteArray percentEncoded(const QString& value);
QByteArray encodedFields(const HttpFields& fields);
