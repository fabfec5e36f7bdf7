#pragma once

#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "controls/web_engine.h"
#include "pages/support/chat_file_chooser.h"
#include "pages/support/chat_web_bridge.h"

struct ChatWebViewOptions {
  // The first request; its origin is the only one the bridge's handlers answer.
  QUrl url;
  // Empty: the engine's own.
  QString userAgent;
  // Run at the start of every main-frame document, after the bridge object is defined.
  QStringList startScripts;
  QString consolePrefix;
  ChatFileChooser chooseFile;
};

// A web view for an outside chat service, on a private profile of its own, with the app's
// bridge in every page. Its page may use the microphone, the camera or notifications once the
// user allowed it, for the view's life. Load events are of the main frame. Where the web engine
// cannot be had (or web pages are not shown, as to root), it says why with `unavailable`.
class ChatWebView : public QWidget {
  Q_OBJECT

 public:
  explicit ChatWebView(ChatWebViewOptions options, QWidget* parent = nullptr);
  // The handlers go with the view; the capture script, when one was set, runs before the page
  // is released.
  ~ChatWebView() override;

  ChatWebBridge& bridge() { return *bridge_; }
  void load();
  void reload();
  // Evaluates an expression in the page; `done` gets its value (invalid on failure).
  void evaluate(const QString& expression, std::function<void(const QVariant&)> done);
  // The script whose value `save` gets when the view goes, before the page is released.
  void captureOnRelease(QString script, std::function<void(const QVariant&)> save);

 signals:
  void loadStarted();
  void loadStopped();
  void loadFailed(const QString& type, const QString& description);
  // In place of every load where no web page can be shown: the ready-to-show reason.
  void unavailable(const QString& reason);

 protected:
  // The engine takes Escape from the window's shortcuts while the page has the focus and hands
  // it back here when the page leaves it unhandled: it still goes back.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void onLoading(const WebLoading& loading);
  void failWithoutEngine();

  ChatWebViewOptions options_;
  ChatWebBridge* bridge_;
  WebView* view_ = nullptr;
};
