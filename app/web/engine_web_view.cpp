/*
 * Shows a page that a separate session owns, so that the page can stay behind when the widget is
 * destroyed.
 */
#include "web/engine_web_view.h"

#include <QPointer>
#include <QWebEngineHistory>

#include "web/engine_web_page.h"
#include "web/engine_web_session.h"

EngineWebView::EngineWebView(WebViewOptions options, QWidget* parent)
    : QWebEngineView(parent), session_(new EngineWebSession(std::move(options))) {
  setPage(&session_->page());
}

EngineWebView::~EngineWebView() {
  // The session has no parent, so both branches below must end in its deleting itself.
  session_->detach();
  if (released_)
    session_->retire(releaseScript_, std::move(released_));
  else
    session_->deleteLater();
}

bool EngineWebView::canGoBack() const { return history()->canGoBack(); }

bool EngineWebView::isLoading() const { return page()->isLoading(); }

void EngineWebView::runJavaScript(const QString& script,
                                  std::function<void(const QVariant&)> done) {
  if (!done) return page()->runJavaScript(script);
  // The page can outlive this view; an answer that arrives after the view is gone is dropped.
  QPointer<EngineWebView> self(this);
  page()->runJavaScript(script, [self, done = std::move(done)](const QVariant& value) {
    if (self) done(value);
  });
}

void EngineWebView::runOnRelease(const QString& script, std::function<void(const QVariant&)> done) {
  releaseScript_ = script;
  released_ = std::move(done);
}
