#pragma once

#include "platform/plugin_registry.h"

// Registers the seventeen platform services with the engine, in their fixed order.
void RegisterGeneratedPlugins(PluginRegistry& registry);
