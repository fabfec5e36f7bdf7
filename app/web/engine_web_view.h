#pragma once

#include <QWebEngineView>

#include "controls/web_engine.h"

class EngineWebSession;

// The app's web view over the engine's: the widget and its page operations. When it goes, its
// session lets the page go, after the release script when one was set.
class EngineWebView final : public QWebEngineView, public WebView {
 public:
  EngineWebView(WebViewOptions options, QWidget* parent);
  ~EngineWebView() override;

  QWidget* widget() override { return this; }
  void load(const QUrl& url) override { QWebEngineView::load(url); }
  void reload() override { QWebEngineView::reload(); }
  bool canGoBack() const override;
  void back() override { QWebEngineView::back(); }
  QUrl url() const override { return QWebEngineView::url(); }
  bool isLoading() const override;
  void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override;
  void runOnRelease(const QString& script, std::function<void(const QVariant&)> done) override;

 private:
  EngineWebSession* session_;
  QString releaseScript_;
  std::function<void(const QVariant&)> released_;
};
