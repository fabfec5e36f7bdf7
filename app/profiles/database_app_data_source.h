#pragma once

#include "model/app_data_source.h"

class AppDatabase;

// The live lists of the app database's watched queries and the writes of the profiles and
// scripts tables; a failed write is logged.
class DatabaseAppDataSource : public AppDataSource {
 public:
  explicit DatabaseAppDataSource(AppDatabase& database) : database_(database) {}

  Subscription watchProfiles(AsyncSink<QList<Profile>> sink) override;
  Subscription watchScripts(AsyncSink<QList<Script>> sink) override;
  Subscription watchGlobalRules(AsyncSink<QList<Rule>> sink) override;
  Subscription watchAddedRules(qint64 profileId, AsyncSink<QList<Rule>> sink) override;

  void storeProfile(const Profile& profile) override;
  void storeProfiles(const QList<Profile>& profiles) override;
  void deleteProfile(qint64 id) override;
  void storeScript(const Script& script) override;
  void deleteScript(qint64 id) override;

 private:
  AppDatabase& database_;
};
