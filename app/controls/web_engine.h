#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>

class QObject;
class QWidget;

// The embedded web engine as the app sees it. The engine lives in a module of its own that
// comes into the process with the first web page (web_engine_loader.h), so these types carry
// no symbol of the app across: plain data, callbacks and abstract classes defined here.

// One step of a main-frame load. A failure names its kind by the engine's own name
// ("ConnectionErrorDomain", "CertificateErrorDomain", ...) and gives the engine's description.
struct WebLoading {
  enum class Status { started, succeeded, failed, stopped };

  Status status = Status::started;
  QUrl url;
  QString errorDomain;
  QString errorText;
};

// Why the page asks to go to an address.
enum class WebNavigation {
  linkClicked,
  typed,
  formSubmitted,
  backForward,
  reload,
  redirect,
  other
};

// What a page asks to use.
enum class WebDevice { microphone, camera, microphoneAndCamera, notifications };

struct WebViewOptions {
  // A private profile of the view's own (nothing kept on disk), with this user agent when it is
  // not empty; otherwise the engine's default profile.
  bool ownProfile = false;
  QString userAgent;
  // Run at the start of every main-frame document, in this order.
  QStringList documentStartScripts;
  // Published to page scripts through the web channel under `channelObjectName` until the view
  // goes; it must live as long as the view (a child of the view's widget does).
  QObject* channelObject = nullptr;
  QString channelObjectName;
  // Every navigation request; false keeps the page where it is. Absent: all are followed.
  std::function<bool(const QUrl& url, WebNavigation kind, bool mainFrame)> acceptNavigation;
  // The page's file choosers; absent: the engine's own dialog.
  std::function<QString(QWidget* parent)> chooseFile;
  // The page's console lines; absent: the engine's default output.
  std::function<void(const QString& message)> consoleMessage;
  std::function<void(const WebLoading& loading)> loadingChanged;
  std::function<void(int percent)> loadProgress;
  // A page's request for a device: `answer` takes the user's decision once. The view asks once
  // per site and device and keeps the answer while its page lives. Absent: every request is
  // refused, as are requests for anything else (location, the screen, the pointer).
  std::function<void(const QUrl& origin, WebDevice device, std::function<void(bool)> answer)>
      askPermission;
};

// A web view: the widget to lay out and what the app does with its page. It belongs to its
// widget and goes with it; no callback of its options runs after that.
class WebView {
 public:
  virtual ~WebView() = default;

  virtual QWidget* widget() = 0;
  virtual void load(const QUrl& url) = 0;
  virtual void reload() = 0;
  virtual bool canGoBack() const = 0;
  virtual void back() = 0;
  virtual QUrl url() const = 0;
  virtual bool isLoading() const = 0;
  // `done` (when given) gets the script's value, invalid when it failed; never after the view
  // went.
  virtual void runJavaScript(const QString& script,
                             std::function<void(const QVariant&)> done = {}) = 0;
  // When the view goes, its page runs `script` first and `done` gets the value if it comes
  // within a short wait; only then is the page released.
  virtual void runOnRelease(const QString& script, std::function<void(const QVariant&)> done) = 0;
};

// What the engine is told when it comes into the process.
struct WebEngineStart {
  // No OpenGL: views draw in software.
  bool softwareRendering = false;
  // Custom URL schemes the pages use, declared before the engine's first profile.
  QStringList urlSchemes;
};

class WebEngine {
 public:
  virtual ~WebEngine() = default;

  // A new view under `parent`, which owns it.
  virtual WebView* createView(WebViewOptions options, QWidget* parent) = 0;
};

// The module's one entry: the engine, made on the first call.
using WebEngineEntry = WebEngine* (*)(const WebEngineStart& start);
inline constexpr const char* kWebEngineEntryName = "quorvaneWebEngine";
