#pragma once

#include <QWebEnginePage>

#include "controls/web_engine.h"

// A page that hands what the app asked for to its options' callbacks: navigation requests,
// file choosers, console lines, load steps and progress, all of the main frame where it matters.
class EngineWebPage : public QWebEnginePage {
 public:
  // No profile: the engine's default one.
  EngineWebPage(QWebEngineProfile* profile, WebViewOptions options, QObject* parent);

  // From now on no callback of the options runs.
  void detach() { options_ = {}; }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                          const QStringList& acceptedMimeTypes) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int lineNumber, const QString& sourceId) override;

 private:
  void connectLoading();

  WebViewOptions options_;
};
