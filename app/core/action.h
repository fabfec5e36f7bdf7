#pragma once

#include <QString>

#include "model/action_method.h"
#include "base/record.h"

// One request line from the app to the core. Argument records travel as their JSON text in
// `data`; plain arguments as they are; methods without an argument send null.
struct Action {
  ActionMethod method = ActionMethod::message;
  Json data;
  QString id;

  QUORVANE_RECORD(Action, method, data, id)
  QUORVANE_RECORD_JSON(Action)
};
