#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

#include "base/save_outcome.h"

// Tells the user when saving fails: once per store, with the system's reason, in a message that
// stays until it is dismissed or a save of that store works again. Failures in between say
// nothing new; a later failure after a good save is told again.
class SaveFailureNotice {
 public:
  struct Messages {
    // Shows a message until it is dismissed; its id, empty when nothing could show it yet.
    std::function<QString(const QString& text)> show;
    std::function<void(const QString& id)> dismiss;
  };

  explicit SaveFailureNotice(Messages messages) : messages_(std::move(messages)) {}

  // The outcome of one save of the store named `store`.
  void report(const QString& store, const std::optional<QString>& failure);
  // The outcome hook of the store named `store`.
  SaveOutcome outcomeOf(const QString& store);

 private:
  Messages messages_;
  // The stores whose failure the user was told of, with that message's id.
  QHash<QString, QString> told_;
};
