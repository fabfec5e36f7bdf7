/*
 * Fills script templates that save and restore the part of a page's web storage belonging to a
 * chat service. The collector defines the functions that read the entries, and restore writes
 * saved ones back. The periodic script calls persistChatState, so it needs the collector's
 * declarations in the same page scope, while capture wraps its own copy of the collector and needs
 * nothing declared before it.
 */
#include "pages/support/chat_storage_script.h"

#include "pages/support/chat_script_literal.h"

namespace {

// The two storages are picked separately so that restore can put each entry back where it came
// from. persistChatState ignores a missing bridge and a rejected call, so a failed save does not
// disturb the page.
constexpr const char* kCollector = R"js(
function collectChatState() {
  function pick(storage) {
    var entries = {};
    for (var i = 0; i < storage.length; i++) {
      var key = storage.key(i);
      if (key !== null && key.toLowerCase().indexOf(@@NEEDLE@@) >= 0) entries[key] = storage.getItem(key) || '';
    }
    return entries;
  }
  var state = {localStorage: pick(window.localStorage), sessionStorage: pick(window.sessionStorage)};
  if (@@WITH_TOKEN@@) state.crispTokenId = window.CRISP_TOKEN_ID || null;
  state.updatedAt = Date.now();
  return state;
}
function persistChatState() {
  try {
    if (window.QuorvaneBridge) window.QuorvaneBridge.callHandler('persistChatState', collectChatState()).catch(function () {});
  } catch (e) {}
}
)js";

// The needle is checked again and only string values are written, so a saved state cannot set keys
// outside the chat service.
constexpr const char* kRestore = R"js(
(function (saved) {
  ['localStorage', 'sessionStorage'].forEach(function (name) {
    var entries = saved[name];
    if (!entries || typeof entries !== 'object') return;
    Object.keys(entries).forEach(function (key) {
      if (key.toLowerCase().indexOf(@@NEEDLE@@) >= 0 && typeof entries[key] === 'string') window[name].setItem(key, entries[key]);
    });
  });
})(@@SAVED@@);
)js";

constexpr const char* kPeriodicSaving = R"js(
setInterval(persistChatState, 10000);
document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') persistChatState(); });
window.addEventListener('beforeunload', persistChatState);
)js";

}  // namespace

QString ChatStorageScript::collector() const {
  return chatScriptFilled(QString::fromUtf8(kCollector),
                          {{QStringLiteral("NEEDLE"), chatScriptLiteral(needle)},
                           {QStringLiteral("WITH_TOKEN"),
                            withToken ? QStringLiteral("true") : QStringLiteral("false")}});
}

QString ChatStorageScript::restore(const Json& savedState) const {
  return chatScriptFilled(
      QString::fromUtf8(kRestore),
      {{QStringLiteral("NEEDLE"), chatScriptLiteral(needle)},
       {QStringLiteral("SAVED"),
        chatScriptLiteral(savedState.is_object() ? savedState : Json::object())}});
}

QString ChatStorageScript::periodicSaving() { return QString::fromUtf8(kPeriodicSaving); }

QString ChatStorageScript::capture() const {
  // The collector sits inside a function, so its declarations do not become globals of the page.
  return QStringLiteral(
             "(function () { try {\n%1\nreturn collectChatState(); } catch (e) { return null; } "
             "})()")
      .arg(collector());
}
