#pragma once

#include <QObject>
#include <QString>
#include <functional>

// The platform's connectivity changes: each change of the network's reachability or transport
// hands the new results' text ("[wifi]", "[ethernet]", "[none]") to the callback. Where the
// system offers no connectivity service it stays silent.
class ConnectivityListener : public QObject {
  Q_OBJECT

 public:
  using Callback = std::function<void(const QString& results)>;

  explicit ConnectivityListener(Callback onChange, QObject* parent = nullptr);

  bool isAvailable() const { return available_; }
  // The text of the current results.
  static QString resultsText();

 private:
  Callback onChange_;
  bool available_ = false;
};
