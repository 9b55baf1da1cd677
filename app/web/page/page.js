// Starts the game on the page: checks for WebGL 2, downloads the module with a progress bar,
// hands the options of the page's address to the program, and registers the offline cache.
// Address options: each `arg` is one word of the program's command line (as for the desktop
// window); `script` names a script file to fetch and play.
'use strict';
(function () {
  const fill = document.getElementById('fill');
  const statusLine = document.getElementById('status');
  const loading = document.getElementById('loading');

  function problem(text) {
    document.getElementById('problemText').textContent = text;
    document.getElementById('problem').classList.remove('hidden');
    loading.classList.add('hidden');
  }

  const probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    problem('Germ Flick needs WebGL 2, which this browser does not offer. Try a current Chrome, Firefox or Safari.');
    return;
  }

  // Progress of what is downloaded, by bytes; the module is compiled when it has arrived.
  async function download(url, share, offset) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    // Bytes arrive decoded: a compressed response's own length says less than they add up to.
    const total = Number(response.headers.get('x-decoded-length') || response.headers.get('content-length')) || 0;
    if (!response.body || !total) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      fill.style.width = (offset + share) * 100 + '%';
      return bytes;
    }
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      fill.style.width = (offset + share * Math.min(1, received / total)) * 100 + '%';
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const p of parts) { bytes.set(p, at); at += p.length; }
    return bytes;
  }

  const query = new URLSearchParams(location.search);
  const words = query.getAll('arg');
  const scriptUrl = query.get('script');

  async function start() {
    const wasm = await download('germflick.wasm', 0.9, 0);
    let script = null;
    if (scriptUrl) {
      const response = await fetch(scriptUrl);
      if (!response.ok) throw new Error('the script ' + scriptUrl + ': ' + response.status);
      script = await response.text();
    }
    statusLine.textContent = 'Starting…';
    window.Module = {
      canvas: document.getElementById('canvas'),
      wasmBinary: wasm,
      arguments: script === null ? words : words.concat(['--script', '/script.txt']),
      preRun: [function () { if (script !== null) Module.FS.writeFile('/script.txt', script); }],
      print: function (line) { console.log(line); },
      printErr: function (line) { console.warn(line); },
      onRuntimeInitialized: function () { fill.style.width = '100%'; },
      onAbort: function (what) { problem('The game stopped: ' + what); },
    };
    // The first drawn frame takes the loading screen away; a run that cannot start says why.
    window.gfFirstFrame = function () { loading.classList.add('hidden'); };
    window.gfCannotStart = function (why) { problem('The game cannot start: ' + why); };
    const tag = document.createElement('script');
    tag.src = 'germflick.js';
    tag.onerror = function () { problem('The game could not be downloaded. Check your connection and reload.'); };
    document.body.appendChild(tag);
  }
  start().catch(function (e) { problem('The game could not be downloaded (' + e.message + '). Reload to try again.'); });

  if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.hostname === 'localhost' ||
                                       location.hostname === '127.0.0.1')) {
    navigator.serviceWorker.register('sw.js').catch(function () {});
  }
})();
