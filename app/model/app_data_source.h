#pragma once

#include <QList>

#include "model/profile.h"
#include "model/rule.h"
#include "model/script.h"
#include "state/async_sink.h"
#include "state/providers.h"
#include "state/subscription.h"

// The app database as the providers see it, given by the start-up: live lists that deliver at
// once and again after every change of their tables, for as long as the returned subscription
// lasts (it may end during a delivery), and the writes of the profiles and scripts stores.
class AppDataSource {
 public:
  virtual ~AppDataSource() = default;

  // Every profile, by order (profiles without one last), then by id.
  virtual Subscription watchProfiles(AsyncSink<QList<Profile>> sink) = 0;
  virtual Subscription watchScripts(AsyncSink<QList<Script>> sink) = 0;
  // The rules linked to no profile.
  virtual Subscription watchGlobalRules(AsyncSink<QList<Rule>> sink) = 0;
  // The rules that apply to the profile.
  virtual Subscription watchAddedRules(qint64 profileId, AsyncSink<QList<Rule>> sink) = 0;

  // Writes are started and not waited for; the source reports its own failures.
  // Inserts the profile or replaces the stored one with its id, with the profile's own order.
  virtual void storeProfile(const Profile& profile) = 0;
  // Replaces every stored profile; each one's order becomes its index.
  virtual void storeProfiles(const QList<Profile>& profiles) = 0;
  // Deletes the stored profile with the id and its links.
  virtual void deleteProfile(qint64 id) = 0;
  virtual void storeScript(const Script& script) = 0;
  virtual void deleteScript(qint64 id) = 0;
};

// The source the asynchronous lists read; none until the start-up gives one, and they stay
// loading meanwhile.
extern const StateProvider<AppDataSource*> appDataSourceProvider;
