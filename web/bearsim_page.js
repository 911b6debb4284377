// The page around the game: the loading bar, the canvas sized to the screen,
// the message when the game cannot run, and window.bearsim, the console the
// headless game has, for tests and for the curious.
'use strict';

(function () {
  // Drawing-buffer pixels per CSS pixel at most: a phone's 3x screen would
  // otherwise draw nine times the pixels of a 1x one for little to see.
  const MOST_PIXEL_RATIO = 2;

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');
  const message = document.getElementById('message');

  let resolveReady, rejectReady;
  const ready = new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; });
  ready.catch(() => {});  // a failure is shown on the page; nobody need catch it

  let running = false;
  let state = 'loading';  // then 'running', 'ended' or 'failed'
  const messages = [];

  function show(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  function fail(text) {
    running = false;
    state = 'failed';
    show(text);
    window.bearsim.failed = text;
    rejectReady(new Error(text));
  }

  window.bearsim = {
    // Resolves once the first frame is drawn; rejects when the game cannot run.
    ready,
    // Milliseconds from the navigation's start to the first frame drawn:
    // the page, the script, the wasm and the data fetched, the world built.
    loadMs: null,
    failed: null,
    // What the game wrote to its log (warnings about the save, for one).
    messages,
    // One console line; the JSON answer as text, as the headless game prints
    // it, or null for a blank line or a comment.
    command(line) {
      if (!running) return JSON.stringify({ error: state === 'loading' ? 'the game is still loading' : 'the game is not running' });
      // A null answer (blank line, comment) comes through ccall as ''.
      const answer = Module.ccall('bearsim_command', 'string', ['string'], [String(line)]);
      return answer === '' ? null : answer;
    },
    // A HUD widget's place on the page, {left, top, right, bottom} in CSS
    // pixels of the viewport, or null when it is not on the screen.
    widgetRect(name) {
      if (!running) return null;
      const text = Module.ccall('bearsim_widget_rect', 'string', ['string'], [String(name)]);
      if (!text) return null;
      const [left, top, right, bottom] = JSON.parse(text);
      const box = canvas.getBoundingClientRect();
      return { left: box.left + left, top: box.top + top, right: box.left + right, bottom: box.top + bottom };
    },
    // The average work of a recent frame (the game and its drawing), in ms.
    frameMs() { return running ? Module.ccall('bearsim_frame_ms', 'number', [], []) : 0; },
  };

  // Without WebGL 2 nothing is fetched: say so instead of a black page.
  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('bearsim needs WebGL 2, which this browser does not offer or has switched off. ' +
         'Try a recent Chrome, Firefox or Safari, or switch hardware acceleration on.');
    return;
  }

  // The canvas's drawing buffer follows its size on the screen: rotation,
  // resizing, the address bar coming and going.
  function fit() {
    const ratio = Math.min(window.devicePixelRatio || 1, MOST_PIXEL_RATIO);
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
  }
  fit();
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  new ResizeObserver(fit).observe(canvas);

  // No long-press menu, no page gestures: every finger is the game's.
  for (const type of ['contextmenu', 'gesturestart', 'gesturechange', 'dblclick', 'selectstart']) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  // Loading: the wasm and the data file, by the bytes of both.
  const progress = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const loaded = progress.wasm[0] + progress.data[0];
    const total = progress.wasm[1] + progress.data[1];
    const percent = total > 0 ? Math.min(100, Math.round(loaded * 100 / total)) : 0;
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    loadingText.textContent = total > 0 ? 'Loading… ' + percent + '%' : 'Loading…';
  }

  // The wasm fetched here rather than by bearsim.js, so its bytes show on the bar.
  async function fetchWasm() {
    const response = await fetch('bearsim.wasm');
    if (!response.ok) throw new Error('bearsim.wasm: ' + response.status + ' ' + response.statusText);
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !total) return response.arrayBuffer();
    progress.wasm = [0, total];
    const reader = response.body.getReader();
    const chunks = [];
    let loaded = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      loaded += value.length;
      progress.wasm[0] = loaded;
      showProgress();
    }
    const bytes = new Uint8Array(loaded);
    let at = 0;
    for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
    return bytes.buffer;
  }

  window.Module = {
    canvas,
    instantiateWasm(imports, receive) {
      fetchWasm()
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((e) => fail('bearsim could not load: ' + e.message));
      return {};
    },
    // emscripten reports the data file as "Downloading data... (loaded/total)".
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) {
        progress.data = [Number(m[1]), Number(m[2])];
        showProgress();
      }
    },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
    bearsimLog(level, line) {
      messages.push({ level: ['info', 'warning', 'error'][level] || 'error', line });
      (level >= 2 ? console.error : level === 1 ? console.warn : console.log)('bearsim: ' + line);
    },
    bearsimReady() {
      running = true;
      state = 'running';
      window.bearsim.loadMs = performance.now();
      loading.hidden = true;
      resolveReady();
    },
    bearsimFailed(text) { fail(text); },
    bearsimEnded() {
      running = false;
      state = 'ended';
      show('The game has ended. Reload the page to play again.');
    },
    onAbort(what) { fail('bearsim stopped: ' + what + '. Reload the page to play again; your progress is saved.'); },
  };

  showProgress();
  const script = document.createElement('script');
  script.src = 'bearsim.js';
  script.onerror = () => fail('bearsim could not load: bearsim.js is missing from the server.');
  document.body.appendChild(script);
})();
