#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

#include "controls/web_engine.h"

class EngineWebPage;
class QWebChannel;
class QWebEngineProfile;

// The engine side of one view: its private profile when it asked for one, the page with its
// start-up scripts and its channel. It can outlive the view, to answer a last script before it
// lets the page go.
class EngineWebSession : public QObject {
 public:
  explicit EngineWebSession(WebViewOptions options);
  ~EngineWebSession() override;

  EngineWebPage& page() { return *page_; }
  // The view goes: its channel object is no longer published, and nothing of the page calls it.
  void detach();

  // Runs `script` in the page, hands its value to `done`, then frees everything; the page goes
  // after a short wait when it never answers.
  void retire(const QString& script, std::function<void(const QVariant&)> done);

 private:
  QWebEngineProfile* profile_ = nullptr;
  EngineWebPage* page_;
  QWebChannel* channel_ = nullptr;
  QObject* channelObject_ = nullptr;
};
