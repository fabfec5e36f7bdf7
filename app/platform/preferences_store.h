#pragma once

#include <QCoroTask>
#include <QString>
#include <QThreadPool>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/save_outcome.h"

// The app's key-value preference store: one JSON document of keys and values in the support
// directory. Reads answer from memory; writes replace the file atomically (owner-only) on one
// background writer, in order, so the value written last always wins. A file that cannot be
// read (not JSON, not an object, nested too deep) is kept aside and the store opens empty; when
// even that fails the store is unavailable for the life of the process: reads give nothing,
// writes false.
class PreferencesStore {
 public:
  using Document = nlohmann::ordered_json;
  static constexpr const char* kFileName = "preferences.json";

  // The process-wide store in the support directory.
  static PreferencesStore& instance();

  explicit PreferencesStore(QString filePath);
  ~PreferencesStore();

  bool isPreferenceStoreAvailable() const { return available_; }
  QString filePath() const { return filePath_; }
  // Where an unreadable store file was kept when this store opened afresh; none otherwise.
  std::optional<QString> setAsidePath() const { return setAsidePath_; }

  std::optional<QString> getPreferenceString(const QString& key) const;
  std::optional<bool> getPreferenceBool(const QString& key) const;
  std::optional<qint64> getPreferenceInt(const QString& key) const;
  // The stored value of any kind; none when the key is unset.
  std::optional<Document> getPreference(const QString& key) const;
  bool containsPreference(const QString& key) const;

  QCoro::Task<bool> setPreferenceString(QString key, QString value);
  QCoro::Task<bool> setPreferenceBool(QString key, bool value);
  QCoro::Task<bool> setPreferenceInt(QString key, qint64 value);
  // Sets every member of the object in one write: the file holds all of them or none.
  QCoro::Task<bool> setPreferences(Document values);
  QCoro::Task<bool> removePreference(QString key);
  QCoro::Task<void> clearPreferences();

  // Waits until every write requested so far has reached the file.
  QCoro::Task<void> flush();

  // Told of every write's outcome, on the thread that asked for it.
  void setSaveOutcome(SaveOutcome outcome) { saveOutcome_ = std::move(outcome); }

 private:
  bool open();
  QCoro::Task<bool> store(std::string key, Document value);
  QCoro::Task<bool> persist();

  QString filePath_;
  std::optional<QString> setAsidePath_;
  bool available_ = false;
  Document values_ = Document::object();
  SaveOutcome saveOutcome_;
  QThreadPool writer_;
};
