/*
 * Builds a web page in dependency order, from the optional private profile through the page and
 * its scripts to the channel, and takes them apart in reverse. A session ends with detach(), which
 * cuts the callbacks, and then deleteLater() or retire(), which stays alive for one last script.
 */
#include "web/engine_web_session.h"

#include <QTimer>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <chrono>

#include "web/engine_web_page.h"

using namespace std::chrono_literals;

namespace {

QWebEngineScript documentStartScript(const QString& name, const QString& source) {
  QWebEngineScript script;
  script.setName(name);
  script.setSourceCode(source);
  // Runs before the page's own scripts and in their world, so they find what it defines.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  return script;
}

}  // namespace

EngineWebSession::EngineWebSession(WebViewOptions options) {
  if (options.ownProfile) {
    profile_ = new QWebEngineProfile(this);
    if (!options.userAgent.isEmpty()) profile_->setHttpUserAgent(options.userAgent);
  }
  // Copied out first, because the options are moved into the page below.
  const QStringList scripts = options.documentStartScripts;
  QObject* channelObject = options.channelObject;
  const QString channelObjectName = options.channelObjectName;
  page_ = new EngineWebPage(profile_, std::move(options), this);
  for (int i = 0; i < scripts.size(); ++i)
    page_->scripts().insert(documentStartScript(QStringLiteral("start%1").arg(i), scripts.at(i)));
  if (channelObject) {
    channelObject_ = channelObject;
    channel_ = new QWebChannel(this);
    channel_->registerObject(channelObjectName, channelObject);
    page_->setWebChannel(channel_);
  }
}

EngineWebSession::~EngineWebSession() {
  // The engine wants every page of a profile gone before the profile.
  delete channel_;
  delete page_;
  // Left to QObject's child cleanup, the profile would go before the page, as it was created
  // first.
  delete profile_;
}

void EngineWebSession::detach() {
  page_->detach();
  if (channel_ && channelObject_) channel_->deregisterObject(channelObject_);
  channelObject_ = nullptr;
}

void EngineWebSession::retire(const QString& script, std::function<void(const QVariant&)> done) {
  // Whichever comes first, timer or answer, schedules the deletion; a second deleteLater() does no
  // harm.
  QTimer::singleShot(3s, this, [this] { deleteLater(); });
  page_->runJavaScript(script, [this, done = std::move(done)](const QVariant& value) {
    done(value);
    deleteLater();
  });
}
