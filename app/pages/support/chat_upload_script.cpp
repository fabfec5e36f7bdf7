/*
 * Builds two page scripts for uploads. The form patch wraps XMLHttpRequest and fetch so that
 * requests with a FormData body get an extra header or credentials. The interception script
 * catches clicks on file inputs, asks the app for a file through the bridge, rebuilds it as a File
 * object and fires the events a page expects after a choice. It only declares its functions:
 * setupFileUpload has to be called to begin, once document.head exists.
 */
#include "pages/support/chat_upload_script.h"

#include "pages/support/chat_script_literal.h"

namespace {

// The flag on window keeps a second run in the same document from wrapping the wrapper again.
// UploadRequest returns a Proxy over a real request, and since native methods fail on a foreign
// "this", get binds functions to the real object and set writes to it directly. The header is
// added inside send because setRequestHeader is valid only after open and before the real send. A
// caller's own credentials option for fetch is kept.
constexpr const char* kFormUploadPatch = R"js(
(function () {
  if (window[@@FLAG@@]) return;
  window[@@FLAG@@] = true;
  var RealRequest = window.XMLHttpRequest;
  function UploadRequest() {
    var real = new RealRequest();
    var send = real.send;
    real.send = function (body) {
      if (body instanceof FormData) {
        try { real.setRequestHeader('X-Requested-With', 'XMLHttpRequest'); } catch (e) {}
      }
      return send.apply(real, arguments);
    };
    return new Proxy(real, {
      get: function (target, key) {
        var value = target[key];
        return typeof value === 'function' ? value.bind(target) : value;
      },
      set: function (target, key, value) { target[key] = value; return true; }
    });
  }
  UploadRequest.prototype = RealRequest.prototype;
  ['UNSENT', 'OPENED', 'HEADERS_RECEIVED', 'LOADING', 'DONE'].forEach(function (name) {
    UploadRequest[name] = RealRequest[name];
  });
  window.XMLHttpRequest = UploadRequest;
  var realFetch = window.fetch;
  if (!realFetch) return;
  window.fetch = function (input, options) {
    if (options && options.body instanceof FormData && !('credentials' in options)) {
      options = Object.assign({}, options, {credentials: 'include'});
    }
    return realFetch.call(this, input, options);
  };
})();
)js";

// One choice runs at a time: chatUploadProcessing is cleared 500 ms after the end, also on cancel
// or error, so a click arriving in that time starts no other. The answer is copied character by
// character because atob returns a string of byte values. If the assignment to input.files is
// refused, a property defined on the element itself takes its place. The change and input events
// bubble, so listeners on ancestors see them. Clicks are caught in the capture phase, before
// handlers on the elements themselves.
constexpr const char* kUploadInterception = R"js(
var chatUploadProcessing = false;
function chatUploadLog(text, detailed) {
  if (!detailed || @@DETAILED@@) console.log(@@PREFIX@@ + text);
}
function chatFileInputOf(target) {
  var node = target;
  while (node && node !== document) {
    if (node.tagName === 'INPUT' && node.type === 'file') return node;
    if (!@@ANCESTORS@@) return null;
    node = node.parentNode;
  }
  return null;
}
function handleFileSelection(input) {
  if (chatUploadProcessing) {
    if (@@DETAILED@@) console.log('📎 Already processing, skipping');
    return;
  }
  chatUploadProcessing = true;
  chatUploadLog('File input intercepted', true);
  Promise.resolve().then(function () {
    if (!window.QuorvaneBridge) throw new Error('The app bridge is missing');
    return window.QuorvaneBridge.callHandler('selectFile');
  }).then(function (answer) {
    if (!(answer && answer.success && answer.fileData)) {
      chatUploadLog('File choice cancelled, ready for the next upload', true);
      return;
    }
    chatUploadLog('File chosen: ' + answer.fileName, true);
    var raw = atob(answer.fileData);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    var file = new File([bytes], answer.fileName, {type: answer.mimeType, lastModified: Date.now()});
    chatUploadLog('File created', true);
    var list = new DataTransfer();
    list.items.add(file);
    try {
      input.files = list.files;
      if (input.files.length !== 1) throw new Error('refused');
    } catch (e) {
      Object.defineProperty(input, 'files', {value: list.files, writable: false, configurable: true});
    }
    input.dispatchEvent(new Event('change', {bubbles: true}));
    input.dispatchEvent(new Event('input', {bubbles: true}));
    chatUploadLog('Events dispatched', true);
  }).catch(function (error) {
    console.error(@@PREFIX@@ + 'File selection failed:', error);
  }).then(function () {
    setTimeout(function () { chatUploadProcessing = false; }, 500);
  });
}
function setupFileUpload() {
  var originalClick = HTMLInputElement.prototype.click;
  HTMLInputElement.prototype.click = function () {
    if (this.type !== 'file') return originalClick.apply(this, arguments);
    if (!chatUploadProcessing) handleFileSelection(this);
  };
  function intercept(event, input) {
    event.preventDefault();
    event.stopImmediatePropagation();
    handleFileSelection(input);
  }
  document.addEventListener('click', function (event) {
    var input = chatFileInputOf(event.target);
    if (input) intercept(event, input);
  }, true);
  document.addEventListener('click', function (event) {
    var label = event.target && event.target.closest ? event.target.closest('label[for]') : null;
    var input = label ? document.getElementById(label.htmlFor) : null;
    if (input && input.tagName === 'INPUT' && input.type === 'file') intercept(event, input);
  }, true);
  var style = document.createElement('style');
  style.textContent = 'input[type="file"] { pointer-events: none !important; }';
  document.head.appendChild(style);
  chatUploadLog('File upload interception set up', false);
}
)js";

}  // namespace

QString chatFormUploadPatch(const QString& flag) {
  return chatScriptFilled(QString::fromUtf8(kFormUploadPatch),
                          {{QStringLiteral("FLAG"), chatScriptLiteral(flag)}});
}

// The two switches go in as bare true and false, while the prefix becomes a string literal with a
// trailing space, so "[Chat]" starts a line as "[Chat] File created".
QString chatUploadInterception(const ChatUploadVariant& variant) {
  const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
  return chatScriptFilled(
      QString::fromUtf8(kUploadInterception),
      {{QStringLiteral("DETAILED"), flag(variant.detailedLog)},
       {QStringLiteral("ANCESTORS"), flag(variant.ancestorClicks)},
       {QStringLiteral("PREFIX"), chatScriptLiteral(variant.logPrefix + QLatin1Char(' '))}});
}
