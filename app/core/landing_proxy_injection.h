#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "base/json.h"
#include "core/landing_chain.h"
#include "platform/preferences_store.h"
#include "platform/secret_store.h"
#include "profiles/landing_proxy.h"

// The active entry of the "landing_proxy" document; absent when none is active, the active id
// names no entry or the entry has no address. The password is the document's. Throws
// CoreConfigError when the document is not a JSON map or a value has the wrong kind.
std::optional<LandingProxy> activeLandingProxy(const QString& storeText);

// Adds "<name> → <label>" behind every named proxy (dialing through it), points the groups at
// those, and makes GLOBAL list them, "DIRECT" and its old REJECT entries. Throws CoreConfigError
// when "proxies" or "proxy-groups" is not a list; the configuration is then unchanged.
void chainThroughLandingProxy(Json& configuration, const LandingProxy& proxy);

// The same but for the hops and the chained list, which are given back to be made when they are
// read: the groups' members are pointed at the hops, a GLOBAL group that lists members keeps only
// its REJECT entries (the chained list goes ahead of them), and a GLOBAL group with an empty list
// is added when there is none.
LandingChain pointGroupsAtLandingChain(Json& configuration, const LandingProxy& proxy);

// The active chain proxy of the "landing_proxy" preference with its password from the secure
// store; none when there is no active one. A document that cannot be read is logged and counts
// as none.
QCoro::Task<std::optional<LandingProxy>> readLandingProxy(const PreferencesStore& preferences,
                                                          SecretStore& secrets);

// chainThroughLandingProxy and pointGroupsAtLandingChain, safe for a worker: a failure is logged
// and leaves the configuration as it was, without a chain.
void injectLandingProxy(Json& configuration, const LandingProxy& proxy);
std::optional<LandingChain> injectLandingChain(Json& configuration, const LandingProxy& proxy);
