#pragma once

#include <QString>
#include <QUrl>
#include <optional>

#include "base/json.h"

// The script injected after a Crisp page loads: restores the saved chat state, loads the
// service's loader script, sets the chat up with the user's data and keeps saving its state.
struct CrispSetupScript {
  QString websiteId;
  QString nickname;
  QString email;
  Json sessionData;
  std::optional<Json> savedState;
  QUrl loaderUrl;

  QString text() const;
};
