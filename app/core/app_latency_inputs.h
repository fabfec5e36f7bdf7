#pragma once

#include "core/latency_tester.h"

class AppController;
class CoreClient;
class ProviderContainer;

// The latency tests' inputs in the running app: the core's test, the current groups and
// selections, and the delay store of the container.
LatencyInputs appLatencyInputs(ProviderContainer& container, CoreClient& core,
                               AppController& controller);
