/*
 * Builds HttpRequest values for the usual request shapes and encodes their fields; HttpClient does
 * the sending and uses encodedFields for queries and forms alike.
 */
#include "panel/http_request.h"

#include <QUrl>

HttpRequest HttpRequest::get(QString target, HttpFields query) {
  HttpRequest request;
  request.target = std::move(target);
  request.query = std::move(query);
  return request;
}

HttpRequest HttpRequest::postForm(QString target, HttpFields form) {
  HttpRequest request;
  request.method = "POST";
  request.target = std::move(target);
  request.form = std::move(form);
  return request;
}

HttpRequest HttpRequest::postJson(QString target, Json json) {
  HttpRequest request;
  request.method = "POST";
  request.target = std::move(target);
  request.json = std::move(json);
  return request;
}

// This also decides about the login token: PanelApiClient adds it only to targets that are not
// absolute.
bool HttpRequest::isAbsolute() const {
  return target.startsWith(QLatin1String("http://")) ||
         target.startsWith(QLatin1String("https://"));
}

QByteArray percentEncoded(const QString& value) { return QUrl::toPercentEncoding(value); }

QByteArray encodedFields(const HttpFields& fields) {
  QByteArray out;
  for (const auto& [name, value] : fields) {
    // The fields a = "1&2" and b = "" become a=1%262&b=.
    if (!out.isEmpty()) out += '&';
    out += percentEncoded(name) + '=' + percentEncoded(value);
  }
  return out;
}
