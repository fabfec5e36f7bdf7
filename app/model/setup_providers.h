// The app database's live lists (profiles, scripts, rules) and the set-up state built from them.
#pragma once

#include <QList>
#include <optional>

#include "model/app_data_source.h"
#include "model/global_rules_notifier.h"
#include "model/profile.h"
#include "model/rule.h"
#include "model/script.h"
#include "model/scripts_notifier.h"
#include "model/setup_state.h"
#include "state/provider_container.h"

extern const StreamProvider<QList<Profile>> profilesStreamProvider;
// Listeners hear of a change of the carried list only.
extern const StateProvider<AsyncValue<QList<Script>>, ScriptsNotifier> scriptsProvider;
// The stored script with the id; absent for an absent id or one no script has.
extern const DerivedFamily<std::optional<qint64>, AsyncValue<std::optional<Script>>> scriptProvider;
// Listeners hear of a change of the carried list only.
extern const StateProvider<AsyncValue<QList<Rule>>, GlobalRulesNotifier> globalRulesProvider;
extern const StreamFamily<qint64, QList<Rule>> addedRuleStreamProvider;

// Waits for the profile's script and added rules; once computed it keeps its last value while it
// waits again or after a failure.
extern const DerivedFamily<std::optional<qint64>, AsyncValue<SetupState>> setupStateProvider;
// The set-up state of the current profile; absent until it is first computed, and while it has
// failed without an earlier value.
extern const DerivedProvider<std::optional<SetupState>> currentSetupStateProvider;
