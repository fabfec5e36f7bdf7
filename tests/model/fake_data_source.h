// An app database stand-in for the model tests: lists are handed to the streams when they open
// (when one is preset) or pushed by the test; writes are recorded.
#pragma once

#include <QList>
#include <QMap>
#include <optional>

#include "model/app_data_source.h"

// Records store and delete calls in plain lists and turns a watch call into a Stream that keeps
// the subscriber's sink. A test sets preset before the watch call to have a value delivered while
// the stream opens, or calls the kept sink later to push one. A Stream holds a single sink, so
// opening it again replaces the one before.
class FakeDataSource : public AppDataSource {
 public:
  template <typename T>
  struct Stream {
    std::optional<T> preset;
    std::optional<AsyncSink<T>> sink;
    int opened = 0;

    Subscription open(AsyncSink<T> next) {
      ++opened;
      // The preset goes out before the sink is stored, so isOpen() is still false while the
      // receiver handles this first value.
      if (preset) next.data(*preset);
      sink = std::move(next);
      return Subscription([this] { sink.reset(); });
    }
    bool isOpen() const { return sink.has_value(); }
  };

  Subscription watchProfiles(AsyncSink<QList<Profile>> sink) override {
    return profiles.open(std::move(sink));
  }
  Subscription watchScripts(AsyncSink<QList<Script>> sink) override {
    return scripts.open(std::move(sink));
  }
  Subscription watchGlobalRules(AsyncSink<QList<Rule>> sink) override {
    return globalRules.open(std::move(sink));
  }
  Subscription watchAddedRules(qint64 profileId, AsyncSink<QList<Rule>> sink) override {
    // operator[] creates the entry on first use, so a preset can be put under an id before
    // anything watches it.
    return addedRules[profileId].open(std::move(sink));
  }
  void storeProfile(const Profile& profile) override { storedProfiles.append(profile); }
  // Replaces the whole record, while storeProfile adds to it.
  void storeProfiles(const QList<Profile>& profiles) override { storedProfiles = profiles; }
  void deleteProfile(qint64 id) override { deletedProfiles.append(id); }
  void storeScript(const Script& script) override { storedScripts.append(script); }
  void deleteScript(qint64 id) override { deletedScripts.append(id); }

  Stream<QList<Profile>> profiles;
  Stream<QList<Script>> scripts;
  Stream<QList<Rule>> globalRules;
  QMap<qint64, Stream<QList<Rule>>> addedRules;
  QList<Profile> storedProfiles;
  QList<Script> storedScripts;
  QList<qint64> deletedProfiles;
  QList<qint64> deletedScripts;
};
