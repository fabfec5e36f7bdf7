#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "model/setup_state.h"

// The parts of one set-up that live elsewhere: the providers, the configuration builder and the
// core client.
struct SetupSteps {
  std::function<std::optional<qint64>()> currentProfileId;
  std::function<QCoro::Task<SetupState>(std::optional<qint64>)> readSetupState;
  // Fetches a missing profile file and checks the TUN rights; false stops the set-up silently
  // (the core restarts with new rights and applies again, or no core runs: the next start
  // applies).
  std::function<QCoro::Task<bool>()> prepare;
  // Builds and writes the configuration for the state, then sends setupConfig with the
  // callback; the core's error text, empty on success; none when the core did not answer.
  std::function<QCoro::Task<std::optional<QString>>(SetupState, std::function<void()>)> configure;
  // Reads the proxy groups and external providers back from the core.
  std::function<QCoro::Task<>()> refresh;
};
