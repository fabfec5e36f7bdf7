// The "landing_proxy" document: {"activeId", "items": [{"id", "label", "ip", "port",
// "username", "password", "protocol"}]}.
#pragma once

#include "base/json.h"
#include "profiles/landing_proxy_store.h"

// Absent keys and nulls take the defaults (an absent id: the current time in milliseconds).
// A port may be an integer or the text of one. Throws std::invalid_argument with a ready text
// for a value of the wrong kind.
LandingProxy landingProxyFromJson(const Json& item);
LandingProxyStore landingProxyStoreFromJson(const Json& document);

// Passwords are written as "": they live in the secure store.
Json landingProxyToJson(const LandingProxy& proxy);
Json landingProxyStoreToJson(const LandingProxyStore& list);
