#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

#include "state/subscription.h"
#include "platform/binary_messenger.h"

// The app's end of the channel "window_ext": the host's termination request arrives as
// "shouldTerminate" and reaches every registered listener; "taskbarCreated" does nothing.
class WindowExt : public QObject {
 public:
  static constexpr const char* kChannel = "window_ext";

  explicit WindowExt(BinaryMessenger& messenger, QObject* parent = nullptr);

  Subscription addListener(std::function<void()> onShouldTerminate);

 private:
  void shouldTerminate();

  std::map<quint64, std::function<void()>> listeners_;
  quint64 nextListener_ = 0;
};
