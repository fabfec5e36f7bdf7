#pragma once

#include <QByteArray>
#include <QMap>

#include "base/json.h"

// An HTTP answer: the status, the headers (names in lower case) and the decoded body: a JSON
// value when the body is JSON, a JSON string otherwise, null when there is no body.
struct HttpAnswer {
  int status = 0;
  QMap<QByteArray, QByteArray> headers;
  Json body;
};
