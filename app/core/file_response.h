#pragma once

#include <QByteArray>
#include <QMap>

// One HTTP answer of the download client: the status, the headers (names in lower case) and
// the body as it came.
struct FileResponse {
  int status = 0;
  QMap<QByteArray, QByteArray> headers;
  QByteArray body;
};
