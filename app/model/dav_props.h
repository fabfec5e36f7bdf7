#pragma once

#include <QString>

#include "base/record.h"

// A WebDAV backup account. The password lives in the secure store (see dav_password_store.h): the
// JSON form never carries it, though it still reads one that older documents hold, and the text
// form masks it.
struct DAVProps {
  QString uri;
  QString user;
  QString password;
  QString fileName = QStringLiteral("backup.zip");

  QUORVANE_RECORD(DAVProps, (uri, "uri", qv::Required<>), (user, "user", qv::Required<>),
                  (password, "password", qv::Secret), fileName)
  QUORVANE_RECORD_JSON(DAVProps)
};
