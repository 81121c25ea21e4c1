// The page around the game: its command line from the address, the canvas fitted to the window at
// 16:9, saved progress kept in the browser, sound, fullscreen and landscape on the first touch, and
// the result of an automation run.
//
// Address parameters (all optional):
//   script=TEXT   an automation script to play (the game's own script language, one command a line)
//   args=WORDS    more command-line words for the game, separated by spaces ("race --region 2")
//   timer=1       pace frames with a timer instead of the display (browsers under virtual time)
//   report=PATH   when the game ends, POST its result (and the files its script wrote under /shots)
//                 to PATH/result and PATH/files/NAME on this page's own server
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const savedDir = '/saved';
  const scriptFile = '/script.txt';
  const shotsDir = '/shots';
  const output = [];

  // --- The canvas: a 16:9 picture as large as the window allows, black bars around it. The page
  // sets its size on screen; the game's window follows it (and the screen's pixel density). ---
  function fitCanvas() {
    const width = Math.floor(Math.min(innerWidth, innerHeight * 16 / 9));
    const height = Math.floor(width * 9 / 16);
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = Math.floor((innerWidth - width) / 2) + 'px';
    canvas.style.top = Math.floor((innerHeight - height) / 2) + 'px';
  }
  addEventListener('resize', fitCanvas);
  fitCanvas();

  // --- Sound: browsers start every audio context suspended until a gesture lets it play. ---
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    window.AudioContext = window.webkitAudioContext = class extends NativeAudioContext {
      constructor(...options) {
        super(...options);
        audioContexts.push(this);
      }
    };
  }
  function resumeSound() {
    for (const context of audioContexts) {
      if (context.state === 'suspended') context.resume().catch(() => {});
    }
  }

  // --- The first touch: the whole screen, held sideways, as the game was made for phones. ---
  let askedForFullscreen = false;
  function fillScreenOnFirstTouch() {
    if (askedForFullscreen) return;
    askedForFullscreen = true;
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    Promise.resolve(request.call(root, {navigationUI: 'hide'}))
      .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
      .catch(() => {}); // a desktop browser or a refusal: the page stays as it is
  }
  // Each of these counts as a gesture that may start sound; touchstart does not in every browser.
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown']) {
    addEventListener(type, resumeSound, true);
  }
  addEventListener('touchend', fillScreenOnFirstTouch, true);
  addEventListener('pointerup', (event) => { if (event.pointerType === 'touch') fillScreenOnFirstTouch(); }, true);

  // --- The game's command line. ---
  function commandLine() {
    const words = (params.get('args') || '').split(/\s+/).filter((word) => word.length > 0);
    words.push('--content-dir', '/content', '--data-dir', savedDir);
    if (params.has('script')) words.push('--script', scriptFile);
    return words;
  }

  // --- Saved progress: the data folder lives in IndexedDB; the game copies it there at every flush. ---
  function mountSavedProgress() {
    FS.mkdir(savedDir);
    FS.mount(IDBFS, {}, savedDir);
    addRunDependency('saved-progress');
    FS.syncfs(true, (error) => {
      if (error) console.warn('Saved progress could not be read from the browser: ' + error);
      removeRunDependency('saved-progress');
    });
  }

  function waitForSavedProgress() {
    return new Promise((resolve) => {
      const check = () => {
        const sync = Module['savedFilesSync'];
        if (sync && (sync.running || sync.again)) setTimeout(check, 20);
        else resolve();
      };
      check();
    });
  }

  // --- The end of a run: what an automation run reports back to the server that served the page. ---
  function reportPath() {
    const path = params.get('report');
    return path && path.startsWith('/') && !path.startsWith('//') ? path : null;
  }

  async function report(result) {
    const path = reportPath();
    if (!path) return;
    try {
      if (FS.analyzePath(shotsDir).exists) {
        for (const name of FS.readdir(shotsDir)) {
          if (name === '.' || name === '..') continue;
          await fetch(path + '/files/' + encodeURIComponent(name), {method: 'POST', body: FS.readFile(shotsDir + '/' + name)});
        }
      }
    } catch (error) {
      result.output.push('page: could not send the files under ' + shotsDir + ': ' + error);
    }
    await fetch(path + '/result', {method: 'POST', headers: {'Content-Type': 'application/json'}, body: JSON.stringify(result)});
  }

  let ended = false;
  async function end(exitCode, why) {
    if (ended) return;
    ended = true;
    status.textContent = exitCode === 0 ? '' : 'The game stopped: ' + why;
    await waitForSavedProgress();
    await report({exitCode: exitCode, why: why, frames: Module['framesRun'] || 0, output: output});
  }

  function remember(line) {
    output.push(line);
    console.log(line);
  }

  window.Module = {
    canvas: canvas,
    arguments: commandLine(),
    frameTimer: params.get('timer') === '1',
    print: remember,
    printErr: remember,
    preRun: [() => {
      ENV['SDL_VIDEODRIVER'] = 'emscripten'; // the page is the game's display
      if (params.has('script')) FS.writeFile(scriptFile, params.get('script'));
      FS.mkdir(shotsDir);
      mountSavedProgress();
    }],
    onRuntimeInitialized: () => { status.textContent = ''; },
    setStatus: (text) => { if (!ended) status.textContent = text ? 'Loading…' : ''; },
    onExit: (code) => end(code, 'exit status ' + code),
    onAbort: (what) => end(-1, String(what)),
  };
  addEventListener('error', (event) => end(-1, String(event.message)));
})();
