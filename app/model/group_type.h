#pragma once

#include "base/enum_table.h"

// The wire value is the member name (the groups the core reports); the configuration format
// names groups by groupTypeConfigNames instead.
QUORVANE_ENUM(GroupType, Selector, URLTest, Fallback, LoadBalance, Relay)

inline constexpr std::array groupTypeConfigNames{
    EnumEntry<GroupType>{GroupType::URLTest, "URLTest", "url-test"},
    EnumEntry<GroupType>{GroupType::Selector, "Selector", "select"},
    EnumEntry<GroupType>{GroupType::Fallback, "Fallback", "fallback"},
    EnumEntry<GroupType>{GroupType::LoadBalance, "LoadBalance", "load-balance"},
    EnumEntry<GroupType>{GroupType::Relay, "Relay", "relay"}};
