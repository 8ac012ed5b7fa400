// The page around the browser build: it starts the game with the arguments of its address, shows
// the download's progress, keeps the data folder in the browser's storage, caps the pixels drawn,
// feeds the game the phone's tilt, and tells tests what the game is doing.
//
// Address: index.html?arg=--scene&arg=SceneIngame passes each `arg` to the game in order;
// maxPixels=N changes the cap on the pixels drawn (1.6 million by default).
(function () {
  'use strict';
  const query = new URLSearchParams(location.search);
  // The data folder lives in the browser's storage for this site (IndexedDB): it survives a reload
  // and a closed tab, and goes when the player clears the site's data.
  const dataDir = '/data';
  const gameArguments = query.getAll('arg');
  if (!gameArguments.includes('--data-dir')) gameArguments.unshift('--data-dir', dataDir);

  const page = {
    firstFrameMs: null,  // from the start of the page's loading to the game's first frame
    ended: false,
    syncsDone: 0,        // how many times the data folder was written out
    syncing: false,
    syncPending: false,
    sensorAnswered: false,
    log: [],             // what the game printed, line by line
    // The game's state as the world's dump (scene, time scale, objects), or null before and after.
    state() {
      if (!page.running()) return null;
      const text = Module.UTF8ToString(Module._tarmiro_world_dump());
      return text ? JSON.parse(text) : null;
    },
    // Where the named object is on the page, in CSS pixels, seen through the named camera; or null.
    screenPoint(objectName, cameraName = 'Gui Camera') {
      if (!page.running()) return null;
      const text = Module.ccall('tarmiro_screen_point', 'string', ['string', 'string'], [objectName, cameraName]);
      if (!text) return null;
      const [x, y] = JSON.parse(text);
      const box = canvas.getBoundingClientRect();
      return { x: box.left + x * box.width, y: box.top + y * box.height };
    },
    running() { return page.firstFrameMs !== null && !page.ended; },
    // True when every write of the game has reached the browser's storage.
    saved() { return !page.syncing && !page.syncPending; },
  };
  window.tarmiroPage = page;

  // --- Pixels: a phone's full resolution in software or on a small GPU is too many pixels to
  // draw each frame, so the ratio of drawn pixels to CSS pixels is lowered until the canvas has at
  // most maxPixels, never below one drawn pixel per CSS pixel. SDL reads the ratio at every resize.
  const maxPixels = Number(query.get('maxPixels')) || 1.6e6;
  const ratioOwner = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ? window : Window.prototype;
  const trueRatio = Object.getOwnPropertyDescriptor(ratioOwner, 'devicePixelRatio');
  const deviceRatio = () => (trueRatio && trueRatio.get ? trueRatio.get.call(window) : 1) || 1;
  const cappedRatio = () => {
    const cssPixels = Math.max(1, window.innerWidth * window.innerHeight);
    return Math.min(deviceRatio(), Math.max(1, Math.sqrt(maxPixels / cssPixels)));
  };
  Object.defineProperty(window, 'devicePixelRatio', { get: cappedRatio, configurable: true });

  // --- Loading bar.
  const loading = document.getElementById('loading');
  const bar = loading.querySelector('.bar');
  const label = loading.querySelector('.label');
  const showStatus = (text) => {
    const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (progress) bar.style.width = (100 * Number(progress[1]) / Number(progress[2])).toFixed(1) + '%';
    if (text) label.textContent = text.replace(/\s*\(.*\)$/, '').replace('Downloading data...', 'Loading…');
  };

  // --- The data folder: read back before the game starts, written out after every write into it.
  const inDataDir = (path) => typeof path === 'string' && (path === dataDir || path.startsWith(dataDir + '/'));
  // A save is written to a temporary file and renamed over the old one: the copy into the browser's
  // storage starts once the game's frame is over, so that it never meets a file half way. A write
  // while a copy runs is copied again after it; a copy that fails is tried once more.
  let writeOutTimer = null;
  const writeOut = () => {
    if (page.syncing) {
      page.syncPending = true;
      return;
    }
    page.syncPending = true;
    if (writeOutTimer === null) writeOutTimer = setTimeout(copyToStorage, 0);
  };
  const copyToStorage = (retry = false) => {
    writeOutTimer = null;
    page.syncPending = false;
    page.syncing = true;
    Module.FS.syncfs(false, (error) => {
      page.syncing = false;
      if (error && !retry && !page.syncPending) {
        copyToStorage(true);
        return;
      }
      page.syncsDone++;
      if (error) console.warn('Page: the progress could not be stored in the browser: ' + error);
      if (page.syncPending) {
        page.syncPending = false;
        writeOut();
      }
    });
  };
  const watchWrites = (FS) => {
    const O_ACCMODE = 3;  // written when opened for writing (O_WRONLY or O_RDWR)
    const close = FS.close;
    FS.close = function (stream) {
      const result = close.apply(this, arguments);
      if (stream && (stream.flags & O_ACCMODE) && inDataDir(stream.path)) writeOut();
      return result;
    };
    for (const name of ['rename', 'unlink', 'rmdir', 'mkdir']) {
      const original = FS[name];
      FS[name] = function (path, other) {
        const result = original.apply(this, arguments);
        if (inDataDir(path) || (name === 'rename' && inDataDir(other))) writeOut();
        return result;
      };
    }
  };
  const restoreDataDir = () => {
    const FS = Module.FS;
    FS.mkdir(dataDir);
    FS.mount(Module.IDBFS, {}, dataDir);
    Module.addRunDependency('tarmiro-data');
    FS.syncfs(true, (error) => {
      if (error) console.warn('Page: the stored progress could not be read: ' + error);
      watchWrites(FS);
      Module.removeRunDependency('tarmiro-data');
    });
  };
  // A tab that goes away writes out whatever is still waiting.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && page.running()) writeOut();
  });

  // --- Tilt: the phone's motion events, in m/s² on the phone's own axes (lying face up: z +9.81).
  // The game reads the latest reading each frame. Some browsers (iOS) ask the player first, which
  // needs a tap: the first touch asks.
  window.addEventListener('devicemotion', (event) => {
    const g = event.accelerationIncludingGravity;
    if (!g || g.x === null || g.y === null || g.z === null) return;
    if (!page.sensorAnswered) console.log('Page: tilt from the motion sensor');
    page.sensorAnswered = true;
    Module.tiltReading = [g.x, g.y, g.z];
  });
  let askedForMotion = false;
  const askForMotion = () => {
    if (askedForMotion) return;
    askedForMotion = true;
    if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function') {
      DeviceMotionEvent.requestPermission()
        .then((answer) => console.log('Page: motion sensor ' + answer))
        .catch((error) => console.warn('Page: no motion sensor: ' + error));
    }
  };
  window.addEventListener('touchend', askForMotion, { capture: true });
  window.addEventListener('pointerup', askForMotion, { capture: true });

  // A phone whose sensor never answers steers with a finger instead: a finger's sideways travel
  // from where it went down leans the phone, a quarter of the screen's width all the way (0.45 g,
  // as far as the desktop's arrow keys lean it), and letting go sets it upright.
  const fullLean = 0.45 * 9.81;
  const fingers = new Map();
  const leanFromFingers = () => {
    if (page.sensorAnswered) return;
    let lean = 0;
    for (const f of fingers.values()) lean = f.lean;
    // A lean to the right is the right edge going down: gravity's reaction points left.
    Module.tiltReading = [-lean * fullLean, 0, 9.81];
  };
  const canvas = document.getElementById('canvas');
  canvas.addEventListener('touchstart', (event) => {
    for (const t of event.changedTouches) fingers.set(t.identifier, { x: t.clientX, lean: 0 });
  }, { passive: true });
  canvas.addEventListener('touchmove', (event) => {
    for (const t of event.changedTouches) {
      const f = fingers.get(t.identifier);
      if (f) f.lean = Math.max(-1, Math.min(1, (t.clientX - f.x) / (0.25 * window.innerWidth)));
    }
    leanFromFingers();
  }, { passive: true });
  const lift = (event) => {
    for (const t of event.changedTouches) fingers.delete(t.identifier);
    leanFromFingers();
  };
  canvas.addEventListener('touchend', lift, { passive: true });
  canvas.addEventListener('touchcancel', lift, { passive: true });

  // --- The network: the game asks navigator.onLine; the page notes the changes.
  window.addEventListener('online', () => console.log('Page: the browser is online'));
  window.addEventListener('offline', () => console.log('Page: the browser is offline'));

  // --- The game itself.
  const print = (text) => {
    page.log.push(text);
    console.log(text);
  };
  window.Module = {
    canvas,
    arguments: gameArguments,
    preRun: [restoreDataDir],
    print,
    printErr: print,
    setStatus: showStatus,
    onFirstFrame() {
      page.firstFrameMs = Math.round(performance.now());
      loading.style.display = 'none';
      console.log('Page: first frame after ' + page.firstFrameMs + ' ms');
    },
    onGameEnded() {
      page.ended = true;
      writeOut();
      console.log('Page: the game has ended');
    },
  };
  window.addEventListener('error', (event) => print('Page: ' + event.message));
})();
