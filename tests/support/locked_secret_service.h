#pragma once

#include <QDBusConnection>
#include <QStringList>
#include <memory>

class BareBus;

// A stand-in credential service on a bus whose one item is locked: every search finds it locked,
// unlocking it takes a prompt, and the prompt ends as the test says. The item can be deleted once
// unlocked; nothing else is offered.
class LockedSecretService {
 public:
  enum class PromptEnd {
    completed,             // unlocks, after the Prompt call's reply
    completedBeforeReply,  // unlocks, the Completed signal ahead of the call's reply
    dismissed,             // the user dismissed it
    serviceLeaves,         // the service leaves the bus while its prompt is open
    serviceChangesHands,   // another connection takes the service's name instead
    staysOpen,             // nothing happens until the test calls leave()
  };

  LockedSecretService(BareBus& bus, PromptEnd end);
  ~LockedSecretService();

  bool isRegistered() const { return registered_; }
  // The window ids of the Prompt calls, in order.
  QStringList promptWindowIds() const;
  // The "user" attribute (the stored key) of each search, in order.
  QStringList searchedUsers() const;
  bool itemDeleted() const;
  // The service leaves the bus, as a process that exits does: its connection closes.
  void leave();

 private:
  class Objects;

  QString connectionName_;
  std::unique_ptr<Objects> objects_;
  bool registered_ = false;
};
