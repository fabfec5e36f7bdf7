#pragma once

#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "pages/support/chat_file_chooser.h"
#include "pages/support/chat_web_bridge.h"

class ChatWebSession;
class QWebEngineView;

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

// A web view for an outside chat service, with the app's bridge in every page and no device
// permission. Load events are of the main frame.
class ChatWebView : public QWidget {
  Q_OBJECT

 public:
  explicit ChatWebView(ChatWebViewOptions options, QWidget* parent = nullptr);
  // Runs the capture script, when one was set, before the page is released.
  ~ChatWebView() override;

  ChatWebBridge& bridge();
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

 private:
  ChatWebViewOptions options_;
  ChatWebSession* session_;
  QWebEngineView* view_;
  QString captureScript_;
  std::function<void(const QVariant&)> capture_;
};
