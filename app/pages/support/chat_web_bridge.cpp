/*
 * Carries calls both ways between the app and a chat page over QWebChannel. The page's callHandler
 * sends an id, a name and JSON arguments to invoke, which runs the handler and emits answered; the
 * page then resolves the promise kept under that id. In the other direction runAsync stores a
 * callback under a fresh id and runs a wrapped script, whose outcome comes back through settle.
 * The view is attached after construction, and abandonRuns ends the runs of a document that has
 * been replaced.
 */
#include "pages/support/chat_web_bridge.h"

#include <QFile>
#include <QUuid>

#include "controls/web_engine.h"
#include "pages/support/chat_script_literal.h"

namespace {

// Keeps scheme, host and port, the parts that make up a web origin.
QUrl originOf(const QUrl& url) {
  return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                      QUrl::RemoveFragment);
}

// Defined once per document and frozen, so page scripts cannot replace the app's calls.
constexpr const char* kBridgeObject = R"js(
(function () {
  if (window.QuorvaneBridge) return;
  var pending = {};
  var next = 0;
  var ready = new Promise(function (resolve) {
    function attach() {
      if (!(window.qt && window.qt.webChannelTransport)) { setTimeout(attach, 10); return; }
      new QWebChannel(window.qt.webChannelTransport, function (channel) {
        var bridge = channel.objects.quorvane;
        bridge.answered.connect(function (id, result) {
          var resolveCall = pending[id];
          if (!resolveCall) return;
          delete pending[id];
          resolveCall(JSON.parse(result));
        });
        resolve(bridge);
      });
    }
    attach();
  });
  Object.defineProperty(window, 'QuorvaneBridge', {
    value: Object.freeze({
      callHandler: function (name) {
        var args = Array.prototype.slice.call(arguments, 1);
        return ready.then(function (bridge) {
          return new Promise(function (resolve) {
            var id = 'call' + (next++);
            pending[id] = resolve;
            bridge.invoke(id, String(name), JSON.stringify(args));
          });
        });
      },
      settle: function (id, outcome) {
        ready.then(function (bridge) { bridge.settle(id, outcome); });
      }
    }),
    writable: false,
    configurable: false
  });
})();
)js";

}  // namespace

ChatWebBridge::ChatWebBridge(const QUrl& origin, QObject* parent)
    : QObject(parent), origin_(originOf(origin)) {}

QString ChatWebBridge::pageScript() {
  QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  channel.open(QIODevice::ReadOnly);
  return QString::fromUtf8(channel.readAll()) + QString::fromUtf8(kBridgeObject);
}

void ChatWebBridge::addHandler(const QString& name, Handler handler) {
  handlers_.insert(name, std::move(handler));
}

void ChatWebBridge::removeHandler(const QString& name) { handlers_.remove(name); }

void ChatWebBridge::removeAllHandlers() { handlers_.clear(); }

void ChatWebBridge::runAsync(const QString& body, Settled settled) {
  if (!view_) {
    settled({std::nullopt, QStringLiteral("The page is not there")});
    return;
  }
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Stored before the script runs, so the outcome finds its callback whenever it arrives.
  runs_.insert(id, std::move(settled));
  // The wrapper turns undefined into null, since JSON.stringify would drop the key, and turns a
  // value that cannot be serialised, such as a circular object, into an error.
  const QString script =
      QStringLiteral(
          "(async function () {\n%1\n})().then("
          "function (v) { return {value: v === undefined ? null : v}; },"
          "function (e) { return {error: String(e && e.message ? e.message : e)}; })"
          ".then(function (o) {"
          " var text; try { text = JSON.stringify(o); }"
          " catch (e) { text = JSON.stringify({error: String(e)}); }"
          " if (window.QuorvaneBridge) window.QuorvaneBridge.settle(%2, text); });")
          .arg(body, chatScriptLiteral(id));
  view_->runJavaScript(script);
}

void ChatWebBridge::invoke(const QString& callId, const QString& name, const QString& arguments) {
  // A call from another origin or for an unknown name gets no answer, so the page's promise stays
  // pending.
  if (!isOwnOrigin()) return;
  const auto handler = handlers_.value(name);
  if (!handler) return;
  auto parsed = parseJson(arguments.toStdString());
  // Handlers can rely on getting an array; anything else becomes an empty one.
  const Json list = parsed && parsed->is_array() ? *parsed : Json::array();
  const Json result = handler(list);
  emit answered(callId, QString::fromStdString(result.dump()));
}

void ChatWebBridge::settle(const QString& runId, const QString& outcome) {
  // Taking the entry removes it, so a run settles at most once; a late or unknown id yields an
  // empty function and is ignored.
  const auto settled = runs_.take(runId);
  if (!settled) return;
  const auto parsed = parseJson(outcome.toStdString());
  if (!parsed || !parsed->is_object()) {
    settled({std::nullopt, QStringLiteral("The script gave no answer")});
  } else if (parsed->contains("error")) {
    settled({std::nullopt, QString::fromStdString((*parsed)["error"].get<std::string>())});
  } else {
    settled({parsed->value("value", Json()), {}});
  }
}

bool ChatWebBridge::isOwnOrigin() const { return view_ && originOf(view_->url()) == origin_; }

void ChatWebBridge::abandonRuns() {
  // The map is emptied first, so a callback that starts a new run adds it to the fresh map and not
  // to the one being walked.
  const auto runs = std::exchange(runs_, {});
  for (const auto& settled : runs) settled({std::nullopt, QStringLiteral("The page was replaced")});
}
