#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "base/json.h"
#include "pages/support/chat_script_outcome.h"

class WebView;

// The app's side of a chat page's bridge: named handlers that page scripts call through
// `window.QuorvaneBridge.callHandler(name, ...arguments)` and whose results reach them as JSON
// through a promise, and scripts the app runs as asynchronous function bodies. Handlers answer
// only while the page's main document is of the origin the view was made for.
class ChatWebBridge : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<Json(const Json& arguments)>;
  using Settled = std::function<void(const ChatScriptOutcome&)>;

  ChatWebBridge(const QUrl& origin, QObject* parent = nullptr);

  // The document-start script that gives every page of the view the bridge object.
  static QString pageScript();

  void addHandler(const QString& name, Handler handler);
  void removeHandler(const QString& name);
  void removeAllHandlers();
  // Runs `body` as an asynchronous function body in the page; `settled` gets the value it
  // returns or the error it throws (also when the document goes before it ends).
  void runAsync(const QString& body, Settled settled);

  // The view whose page the bridge serves; until it is set, scripts settle with an error.
  void attach(WebView* view) { view_ = view; }
  // A new document started: runs still waiting settle with an error.
  void abandonRuns();

  Q_INVOKABLE void invoke(const QString& callId, const QString& name, const QString& arguments);
  Q_INVOKABLE void settle(const QString& runId, const QString& outcome);

 signals:
  void answered(const QString& callId, const QString& result);

 private:
  bool isOwnOrigin() const;

  WebView* view_ = nullptr;
  QUrl origin_;
  QHash<QString, Handler> handlers_;
  QHash<QString, Settled> runs_;
};
