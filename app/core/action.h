#pragma once

#include <QString>

#include "core/action_method.h"
#include "startup/log/json.h"

// One request line from the app to the core. Argument records travel as their JSON text in
// `data`; plain arguments as they are; methods without an argument send null.
struct Action {
  ActionMethod method = ActionMethod::message;
  Json data;
  QString id;

  friend bool operator==(const Action&, const Action&) = default;
  friend void to_json(Json& j, const Action& action);
};
