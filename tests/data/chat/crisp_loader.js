// Imitates the chat service's loader: runs the queued and later commands of $crisp, keeps
// its session in page storage and names the visitor's token.
(function () {
  window.crispCommands = [];
  function run(command) {
    var value = typeof command[2] === 'function' ? '<function>' : command[2];
    window.crispCommands.push(JSON.stringify([command[0], command[1], value]));
    if (command[0] === 'on' && command[1] === 'message:received') window.crispOnMessage = command[2];
  }
  (window.$crisp || []).forEach(run);
  window.$crisp = {push: run};
  window.sessionAtStart = localStorage.getItem('crisp-client/session/' + window.CRISP_WEBSITE_ID);
  window.tokenAtStart = window.CRISP_TOKEN_ID || null;
  if (!window.sessionAtStart) {
    localStorage.setItem('crisp-client/session/' + window.CRISP_WEBSITE_ID,
                         'session-' + Math.random().toString(36).slice(2));
  }
  if (!window.CRISP_TOKEN_ID) window.CRISP_TOKEN_ID = 'token-' + Math.random().toString(36).slice(2);
  localStorage.setItem('other-widget', 'not kept');
})();
