#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "core/active_landing_proxy.h"
#include "platform/preferences_store.h"
#include "platform/secret_store.h"
#include "base/json.h"

// The active entry of the "landing_proxy" document; absent when none is active, the active id
// names no entry or the entry has no address. The password is the document's. Throws
// CoreConfigError when the document is not a JSON map or a value has the wrong kind.
std::optional<ActiveLandingProxy> activeLandingProxy(const QString& storeText);

// Adds "<name> → <label>" behind every named proxy (dialing through it), points the groups at
// those, and makes GLOBAL list them, "DIRECT" and its old REJECT entries. Throws CoreConfigError
// when "proxies" or "proxy-groups" is not a list; the configuration is then unchanged.
void chainThroughLandingProxy(Json& configuration, const ActiveLandingProxy& proxy);

// The whole step: reads the preference and the proxy's password from the secure store, then
// chains. A failure is logged and leaves the configuration as it was.
QCoro::Task<Json> injectLandingProxy(Json configuration, const PreferencesStore& preferences,
                                     SecretStore& secrets);
