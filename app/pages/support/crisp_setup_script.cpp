/*
 * Builds one block of JavaScript from the storage helpers, the upload interception and a setup
 * template whose @@NAME@@ marks are filled in. In the page, init() hands the data to setupCrisp(),
 * which restores saved state, adds the loader script, queues the user's data and reports back over
 * window.QuorvaneBridge.
 */
#include "pages/support/crisp_setup_script.h"

#include "pages/support/chat_script_literal.h"
#include "pages/support/chat_storage_script.h"
#include "pages/support/chat_upload_script.h"

namespace {

// The token, the restored state and the $crisp queue have to be in place before the loader script
// is added, because Crisp picks them up when it starts. A failed restore is only logged, so the
// chat still opens. A loader that fails to load resolves to false, which init() turns into an
// error. crispInitialized is set near the end, so a failed attempt can be repeated while a second
// run on a finished page returns at once.
constexpr const char* kSetupCrisp = R"js(
window.CRISP_RUNTIME_CONFIG = {lock_maximized: true, cross_origin_cookies: true};
async function setupCrisp(data) {
  if (window.crispInitialized) return true;
  try {
    try {
      var cache = data.state_cache || {};
      if (typeof cache.crispTokenId === 'string' && cache.crispTokenId) window.CRISP_TOKEN_ID = cache.crispTokenId;
      @@RESTORE@@
    } catch (e) {
      console.warn('Restore crisp cache failed:', e);
    }
    window.$crisp = [];
    window.CRISP_WEBSITE_ID = data.webid;
    var loaded = await new Promise(function (resolve) {
      var script = document.createElement('script');
      script.src = @@LOADER@@;
      script.async = true;
      script.onload = function () { resolve(true); };
      script.onerror = function () { resolve(false); };
      document.head.appendChild(script);
    });
    if (!loaded) return false;
    if (data.email) window.$crisp.push(['set', 'user:email', [data.email]]);
    if (data.name) window.$crisp.push(['set', 'user:nickname', [data.name]]);
    window.$crisp.push(['set', 'session:data', [Object.keys(data.session_data).map(function (key) {
      return [key, data.session_data[key]];
    })]]);
    window.$crisp.push(['on', 'message:received', function (message) {
      if (message && message.content && window.QuorvaneBridge) {
        window.QuorvaneBridge.callHandler('onAgentMessage', String(message.content)).catch(function () {});
      }
      persistChatState();
    }]);
    @@PERIODIC@@
    window.crispInitialized = true;
    if (window.QuorvaneBridge) window.QuorvaneBridge.callHandler('onLoad');
    persistChatState();
    return true;
  } catch (e) {
    console.error('Crisp initialization error:', e);
    return false;
  }
}
async function init() {
  var data = @@DATA@@;
  try {
    if (!(await setupCrisp(data))) throw new Error('Crisp initialization failed');
    console.log('📎 Crisp initialized, setting up file upload...');
    setTimeout(setupFileUpload, 1000);
  } catch (e) {
    console.error('Crisp setup error:', e);
    throw e;
  }
}
init();
)js";

}  // namespace

QString CrispSetupScript::text() const {
  const ChatStorageScript storage{QStringLiteral("crisp"), true};
  // Saved state that is missing or not an object becomes an empty object, so the script can read
  // its fields without a check.
  const Json cache = savedState && savedState->is_object() ? *savedState : Json::object();
  // An empty name or email stays in the data; the script's truth tests then skip the matching
  // push.
  const Json data{{"webid", websiteId},
                  {"name", nickname},
                  {"email", email},
                  {"session_data", sessionData},
                  {"state_cache", cache}};
  // The helpers precede the template because its last statement starts init(). RESTORE and
  // PERIODIC are inserted as code, LOADER and DATA as literals.
  return storage.collector() + chatUploadInterception({false, QStringLiteral("📎"), true}) +
         chatScriptFilled(QString::fromUtf8(kSetupCrisp),
                          {{QStringLiteral("RESTORE"), storage.restore(cache)},
                           {QStringLiteral("PERIODIC"), ChatStorageScript::periodicSaving()},
                           {QStringLiteral("LOADER"), chatScriptLiteral(loaderUrl.toString())},
                           {QStringLiteral("DATA"), chatScriptLiteral(data)}});
}
