// The page around the game: query parameters become the command line, the canvas fills the
// window at a capped pixel ratio, a bar shows the download, and audio starts on the first touch.
(function () {
  'use strict';
  const query = new URLSearchParams(window.location.search);

  // ?autoplay&levels=3&seed=7 gives --autoplay --levels 3 --seed 7; ?arg=X passes X as it stands.
  // "dpr" belongs to the page.
  function commandLine() {
    const args = [];
    for (const [key, value] of query) {
      if (key === 'dpr') continue;
      if (key === 'arg') {
        args.push(value);
        continue;
      }
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }

  // Phones report pixel ratios of 3 and more; drawing that many pixels costs the frame rate
  // without a visible gain, so the canvas gets at most 2 (or ?dpr=N).
  const pixelRatioCap = Number(query.get('dpr')) || 2;
  const devicePixelRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, 'devicePixelRatio', {
    get: function () { return Math.min(devicePixelRatio, pixelRatioCap); },
  });

  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');
  function showStatus(text) {
    const counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (counts) progress.style.width = (100 * Number(counts[1]) / Number(counts[2])) + '%';
    if (text) status.textContent = text.replace(/\s*\(.*\)$/, '');
  }

  function resumeAudio() {
    const sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  }

  const canvas = document.getElementById('canvas');
  window.Module = {
    arguments: commandLine(),
    canvas: canvas,
    setStatus: showStatus,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.error(line); },
    postRun: [function () {
      // main has handed the loop to the browser: the next animation frame is the game's first.
      requestAnimationFrame(function () {
        requestAnimationFrame(function () { window.doorkeeperFirstFrameMs = performance.now(); });
      });
      loading.classList.add('done');
      progress.style.width = '100%';
      // The window opened at its default size: let it take the page's.
      window.dispatchEvent(new Event('resize'));
      canvas.focus();
    }],
    onGameEnded: function (exitStatus) {
      console.log('doorkeeper: the game ended with status ' + exitStatus);
    },
    onAbort: function (what) {
      loading.classList.remove('done');
      status.textContent = 'The game stopped: ' + what;
    },
  };
  window.addEventListener('orientationchange', function () {
    window.dispatchEvent(new Event('resize'));
  });
})();
