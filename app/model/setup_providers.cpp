/*
 * Builds the state that decides whether the core needs setting up again, from database streams and
 * settings. Profiles, scripts and rules arrive through the AppDataSource; scriptProvider picks one
 * script out of the list, and setupStateProvider joins it with the profile's fields, its added
 * rules and the DNS settings. currentSetupStateProvider then follows whichever profile is current.
 */
#include "model/setup_providers.h"

#include <algorithm>

#include "model/private/source_watch.h"
#include "model/proxy_providers.h"
#include "model/settings_providers.h"
#include "model/vm3.h"

const StateProvider<AppDataSource*> appDataSourceProvider(QStringLiteral("appDataSourceProvider"),
                                                          Keep::kept);

const StreamProvider<QList<Profile>> profilesStreamProvider =
    sourceStream(QStringLiteral("profilesStreamProvider"), &AppDataSource::watchProfiles);

// With this change test, going from loading to data with an equal list is no change for listeners.
const StateProvider<AsyncValue<QList<Script>>, ScriptsNotifier> scriptsProvider(
    QStringLiteral("scriptsProvider"), Keep::released, carriedValueDiffers<QList<Script>>);

const DerivedFamily<std::optional<qint64>, AsyncValue<std::optional<Script>>> scriptProvider(
    QStringLiteral("scriptProvider"), [](Ref& ref, const std::optional<qint64>& id) {
      using Result = AsyncValue<std::optional<Script>>;
      // Answers before watching the list, so a profile without a script doesn't wait for the
      // scripts to load.
      if (!id) return Result::data(std::nullopt);
      const AsyncValue<QList<Script>> scripts = ref.watch(scriptsProvider);
      // Past this line the list is present, which makes the dereferences below valid.
      if (auto pending = notReady<std::optional<Script>>(scripts)) return *pending;
      const auto it = std::find_if(scripts.value->cbegin(), scripts.value->cend(),
                                   [&](const Script& script) { return script.id == *id; });
      // An unknown id is a finished answer holding no script, not an error.
      return Result::data(it == scripts.value->cend() ? std::nullopt : std::optional(*it));
    });

const StateProvider<AsyncValue<QList<Rule>>, GlobalRulesNotifier> globalRulesProvider(
    QStringLiteral("globalRulesProvider"), Keep::released, carriedValueDiffers<QList<Rule>>);

const StreamFamily<qint64, QList<Rule>> addedRuleStreamProvider(
    QStringLiteral("addedRuleStreamProvider"),
    [](Ref& ref, const qint64& profileId, AsyncSink<QList<Rule>> sink) {
      // The inner lambda captures by reference and moves the sink away, so it must run at most
      // once and before this function returns.
      return watchSource(ref, [&](AppDataSource& source) {
        return source.watchAddedRules(profileId, std::move(sink));
      });
    });

namespace {

// What the set-up state takes of a profile: its update date in milliseconds since the Unix epoch,
// its overwrite type and its script id.
using ProfileSetupFields = VM3<std::optional<qint64>, OverwriteType, std::optional<qint64>>;

std::optional<ProfileSetupFields> setupFieldsOf(const std::optional<Profile>& profile) {
  if (!profile) return std::nullopt;
  std::optional<qint64> updated;
  // An invalid date counts as a missing one.
  if (profile->lastUpdateDate && profile->lastUpdateDate->isValid())
    updated = profile->lastUpdateDate->toMSecsSinceEpoch();
  return ProfileSetupFields{updated, profile->overwriteType, profile->scriptId};
}

}  // namespace

const DerivedFamily<std::optional<qint64>, AsyncValue<SetupState>> setupStateProvider(
    QStringLiteral("setupStateProvider"), [](Ref& ref, const std::optional<qint64>& profileId) {
      // The selector narrows the profile to the three fields used here.
      const std::optional<ProfileSetupFields> profile =
          ref.watch(profileProvider(profileId), setupFieldsOf);
      SetupState state;
      state.profileId = profileId;
      // Without a profile the id stays set, but the date stays absent and the overwrite type
      // standard.
      if (profile) {
        state.profileLastUpdateDate = profile->a;
        state.overwriteType = profile->b;
      }
      state.dns = ref.watch(patchClashConfigProvider, [](const ClashConfig& c) { return c.dns; });
      state.overrideDns = ref.watch(overrideDnsProvider);
      const AsyncValue<std::optional<Script>> script =
          profile ? ref.watch(scriptProvider(profile->c))
                  : AsyncValue<std::optional<Script>>::data(std::nullopt);
      const AsyncValue<QList<Rule>> addedRules =
          profileId ? ref.watch(addedRuleStreamProvider(*profileId))
                    : AsyncValue<QList<Rule>>::data({});
      // Both sources are watched before this check, so they load side by side; returning after the
      // first would delay the second.
      if (auto pending = notReady<SetupState>(script, addedRules)) return *pending;
      // Unwraps only the outer optional; the script inside may still be absent.
      state.script = *script.value;
      state.addedRules = *addedRules.value;
      return AsyncValue<SetupState>::data(state);
    });

const DerivedProvider<std::optional<SetupState>> currentSetupStateProvider(
    QStringLiteral("currentSetupStateProvider"), [](Ref& ref) {
      const std::optional<qint64> profileId = ref.watch(currentProfileIdProvider);
      // Drops the status and keeps the value, so loading with an earlier value looks like data.
      return ref.watch(setupStateProvider(profileId),
                       [](const AsyncValue<SetupState>& state) { return state.value; });
    });
