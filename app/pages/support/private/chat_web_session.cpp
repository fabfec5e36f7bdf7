/*
 * Builds a profile, page, web channel and bridge and ties them together. All four are children of
 * the session, so freeing it frees the web side. retire() ends its life: the script's answer or
 * the time limit, whichever comes first, schedules the deletion.
 */
#include "pages/support/private/chat_web_session.h"

#include <QTimer>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <chrono>

#include "controls/web_view_setup.h"
#include "pages/support/chat_web_bridge.h"
#include "pages/support/private/chat_web_page.h"

using namespace std::chrono_literals;

ChatWebSession::ChatWebSession(const QUrl& origin, const QString& userAgent,
                               ChatFileChooser chooseFile, const QString& consolePrefix)
    : profile_(new QWebEngineProfile(this)),
      page_(new ChatWebPage(profile_, std::move(chooseFile), consolePrefix, this)),
      channel_(new QWebChannel(this)),
      bridge_(new ChatWebBridge(*page_, origin, this)) {
  if (!userAgent.isEmpty()) profile_->setHttpUserAgent(userAgent);
  applyWebViewSetup(*page_);
  channel_->registerObject(QStringLiteral("quorvane"), bridge_);
  page_->setWebChannel(channel_);
}

ChatWebSession::~ChatWebSession() {
  // The engine wants every page of a profile gone before the profile.
  delete bridge_;
  // Left to QObject, the children would go in creation order, profile first.
  delete page_;
  delete profile_;
}

void ChatWebSession::retire(const QString& script, std::function<void(const QVariant&)> done) {
  // With the session as context the timer dies with it, so an earlier answer leaves no late call.
  QTimer::singleShot(3s, this, [this] { deleteLater(); });
  page_->runJavaScript(script, [this, done = std::move(done)](const QVariant& value) {
    done(value);
    deleteLater();
  });
}
