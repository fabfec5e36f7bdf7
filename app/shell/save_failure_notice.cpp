/*
 * Keeps at most one open failure message per store by remembering its id in told_.
 */
#include "shell/save_failure_notice.h"

#include "l10n/message_catalogue.h"

void SaveFailureNotice::report(const QString& store, const std::optional<QString>& failure) {
  if (!failure) {
    if (const auto told = told_.constFind(store); told != told_.cend()) {
      // Copied before the erase, which invalidates the iterator it is read from.
      const QString id = *told;
      told_.erase(told);
      if (messages_.dismiss) messages_.dismiss(id);
    }
    return;
  }
  if (told_.contains(store) || !messages_.show) return;
  const QString id = messages_.show(appMessages().saveFailed(*failure));
  // An empty id is not recorded, so the next failure tries to show the message again.
  if (!id.isEmpty()) told_.insert(store, id);
}

SaveOutcome SaveFailureNotice::outcomeOf(const QString& store) {
  return [this, store](const std::optional<QString>& failure) { report(store, failure); };
}
