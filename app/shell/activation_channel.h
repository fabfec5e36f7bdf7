#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

// How a later launch reaches the running copy: a local socket beside the single-instance lock,
// in the support directory and open to the same user only. The running copy listens; a launch
// that cannot take the lock asks it to show its window, then exits.
class ActivationChannel : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kFileName = "activation.sock";
  static constexpr char kShowRequest[] = "show\n";

  // Listens for show requests; only the holder of the single-instance lock may make one, since
  // it takes over whatever socket file a crashed run left.
  ActivationChannel(const QString& supportPath, std::function<void()> onShow,
                    QObject* parent = nullptr);

  bool isListening() const { return server_.isListening(); }

  // From a later launch: asks the running copy to show its window, trying for at most `wait`
  // while that copy may still be starting. True when the request was delivered.
  static bool askRunningCopyToShow(const QString& supportPath,
                                   std::chrono::milliseconds wait = std::chrono::seconds(2));

 private:
  void accept();

  QLocalServer server_;
  std::function<void()> onShow_;
};
