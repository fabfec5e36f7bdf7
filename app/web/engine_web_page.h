#pragma once

#include <QHash>
#include <QSet>
#include <QWebEnginePage>

#include "controls/web_engine.h"

// A page that hands what the app asked for to its options' callbacks: navigation requests,
// file choosers, console lines, load steps and progress, all of the main frame where it matters.
class EngineWebPage : public QWebEnginePage {
 public:
  // No profile: the engine's default one.
  EngineWebPage(QWebEngineProfile* profile, WebViewOptions options, QObject* parent);

  // From now on no callback of the options runs; open permission questions are refused.
  void detach();

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                          const QStringList& acceptedMimeTypes) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int lineNumber, const QString& sourceId) override;

 private:
  struct Permission {
    QUrl origin;
    Feature feature;
    bool operator==(const Permission&) const = default;
  };
  friend size_t qHash(const Permission& permission, size_t seed = 0) {
    return qHashMulti(seed, permission.origin, int(permission.feature));
  }

  void connectLoading();
  void onPermissionRequested(const QUrl& origin, Feature feature);
  void answerPermission(const Permission& permission, bool granted);

  WebViewOptions options_;
  // Answers given while this page lives, and the questions still open.
  QHash<Permission, bool> answers_;
  QSet<Permission> asking_;
};
