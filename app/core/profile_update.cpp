/*
 * Takes one profile from download to stored result. The downloaded value goes into
 * profilesProvider, is looked up there again by id, and leads to a debounced apply when that id is
 * the current one. An exception is held back until the update flag is cleared.
 */
#include "core/profile_update.h"

#include "model/page_providers.h"
#include "model/proxy_providers.h"
#include "model/settings_providers.h"
#include "state/provider_container.h"

QString profileUpdateKey(qint64 profileId) {
  return QStringLiteral("profile_") + QString::number(profileId);
}

QCoro::Task<Profile> updateProfile(ProviderContainer& container, Profile profile,
                                   std::function<QCoro::Task<Profile>(Profile)> download,
                                   std::function<void(bool force, bool silence)> applyDebounced) {
  const qint64 id = profile.id;
  std::exception_ptr failure;
  Profile stored;
  try {
    const Profile downloaded = co_await download(profile);
    container.notifier(profilesProvider).putProfile(downloaded);
    const Profile* put = findProfileById(container.read(profilesProvider), id);
    stored = put ? *put : downloaded;
    // The current id is read after the download, so a switch of profile made meanwhile decides.
    if (container.read(currentProfileIdProvider) == id) applyDebounced(false, true);
  } catch (...) {
    failure = std::current_exception();
  }
  container.notifier(isUpdatingProvider(profileUpdateKey(id))).setState(false);
  if (failure) std::rethrow_exception(failure);
  co_return stored;
}
