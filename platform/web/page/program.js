// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The page's side of a program built for the web (the platform's web backend calls it as
// Module.dorq): the picture on the canvas, keys, the sound, message boxes, the start where the
// browser wants a click for sound, and the end. Touch (touch.js), the page's layout
// (layout.js) and the pause out of sight (pause.js) are in their own files.
//
// The page's address takes the platform options every program takes, without their dashes:
// intro.html?keys=f300:space&until=f600&scale=integer&trace=- is intro --keys f300:space
// --until f600 --scale integer --trace - (a trace to standard output is kept in
// window.dorqOutput, line by line).
'use strict';

function dorqStart(program) {
  const stage = document.getElementById('stage');
  const strip = document.getElementById('strip');
  const screen = document.getElementById('screen');
  const view = screen.getContext('2d', { alpha: false });
  const frame = document.createElement('canvas');
  frame.width = 640;
  frame.height = 480;
  const frameView = frame.getContext('2d', { alpha: false });
  const picture = frameView.createImageData(640, 480);
  const enlarged = document.createElement('canvas');
  const enlargedView = enlarged.getContext('2d', { alpha: false });
  let layout = null;
  let running = false;
  let boxOpen = false;
  let sound = null;
  let presented = 0;
  let touchMaps = 0;
  const output = (window.dorqOutput = []);
  const errors = [];

  function args() {
    const words = [];
    for (const [name, value] of new URLSearchParams(location.search)) {
      words.push('--' + name);
      if (value !== '') words.push(value);
    }
    return words;
  }

  function draw() {
    view.fillStyle = '#000';
    view.fillRect(0, 0, screen.width, screen.height);
    if (!layout) return;
    let source = frame;
    if (layout.prescale > 1) {
      // A canvas given a size is made anew: only when the factor changes.
      if (enlarged.width !== 640 * layout.prescale) {
        enlarged.width = 640 * layout.prescale;
        enlarged.height = 480 * layout.prescale;
      }
      enlargedView.imageSmoothingEnabled = false;
      enlargedView.drawImage(frame, 0, 0, enlarged.width, enlarged.height);
      source = enlarged;
    }
    view.imageSmoothingEnabled = layout.linear;
    view.imageSmoothingQuality = 'high';
    view.drawImage(source, layout.x, layout.y, layout.w, layout.h);
  }

  // The canvas at the page's own pixels, so that the picture is laid out as on a screen.
  function resize() {
    dorqPlaceStage(stage, strip);
    const scale = window.devicePixelRatio || 1;
    screen.width = Math.max(1, Math.round(stage.clientWidth * scale));
    screen.height = Math.max(1, Math.round(stage.clientHeight * scale));
    if (running) Module._dorq_resize(screen.width, screen.height);
  }

  // The picture alone, or with the touch strip the whole page.
  function switchMode() {
    const target = strip.hidden ? stage : document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (target.requestFullscreen) target.requestFullscreen().catch(() => {});
  }

  // A point of the page (CSS pixels) on the 640 x 480 picture, or null off it.
  function toPicture({ x, y }) {
    if (!layout) return null;
    const box = stage.getBoundingClientRect();
    const scale = screen.width / box.width;
    const px = Math.floor((((x - box.left) * scale - layout.x) * 640) / layout.w);
    const py = Math.floor((((y - box.top) * scale - layout.y) * 480) / layout.h);
    return px >= 0 && px < 640 && py >= 0 && py < 480 ? { x: px, y: py } : null;
  }

  // The picture's rectangle on the page, in CSS pixels.
  function pictureRect() {
    if (!layout) return null;
    const box = stage.getBoundingClientRect();
    const scale = box.width / screen.width;
    return { x: box.left + layout.x * scale, y: box.top + layout.y * scale, w: layout.w * scale, h: layout.h * scale };
  }

  function showBox(text, caption) {
    const box = document.getElementById('box');
    document.getElementById('box-caption').textContent = caption;
    document.getElementById('box-text').textContent = text;
    box.hidden = false;
    boxOpen = true;
    box.querySelector('button').focus();
  }

  function closeBox() {
    document.getElementById('box').hidden = true;
    boxOpen = false;
  }

  function end(text) {
    if (!document.getElementById('end').hidden) return;  // an abort after the exit says no more
    running = false;
    if (sound) sound.context.close();
    document.getElementById('end-text').textContent = text;
    document.getElementById('end').hidden = false;
    document.getElementById('again').focus();
  }

  // How long the sound may take to start once the page may make it (after the click, where the
  // browser asks for one) before the program starts without it, as a native program does
  // without a sound device: no device or sound server, a context that never resumes, a worklet
  // that does not load.
  const SOUND_START_LIMIT_MS = 3000;

  function clickToStart() {
    const start = document.getElementById('start');
    start.hidden = false;
    start.querySelector('button').focus();
    return new Promise((r) => start.addEventListener('click', () => {
      start.hidden = true;
      r();
    }, { once: true }));
  }

  // The browser wants a click before sound, unless it says it does not (a context that stays
  // suspended where sound is allowed has no device: a click would change nothing).
  async function soundAllowed(context) {
    if (context.state === 'running') return true;
    if (navigator.getAutoplayPolicy && navigator.getAutoplayPolicy('audiocontext') === 'allowed') return true;
    await Promise.race([context.resume(), new Promise((r) => setTimeout(r, 300))]);
    return context.state === 'running';
  }

  async function startSound(context) {
    await context.resume();
    if (context.audioWorklet) {
      await context.audioWorklet.addModule('sound.js');
      const node = new AudioWorkletNode(context, 'dorq-sound', { outputChannelCount: [2] });
      node.connect(context.destination);
      return { context, play: (stereo) => node.port.postMessage(stereo, [stereo.buffer]) };
    }
    // Pages served without a secure context have no worklets: the older processor node.
    await new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'sound.js';
      script.onload = resolve;
      script.onerror = () => reject(new Error('sound.js not loaded'));
      document.head.appendChild(script);
    });
    const queue = new SoundQueue(context.sampleRate);
    const node = context.createScriptProcessor(1024, 0, 2);
    node.onaudioprocess = (e) => queue.fill(e.outputBuffer.getChannelData(0), e.outputBuffer.getChannelData(1));
    node.connect(context.destination);
    return { context, play: (stereo) => queue.push(stereo) };
  }

  async function openSound() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) throw new Error('no Web Audio');
    const context = new Context({ sampleRate: 44100, latencyHint: 'interactive' });
    if (!(await soundAllowed(context))) await clickToStart();
    let timer;
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error(`not started within ${SOUND_START_LIMIT_MS} ms`)), SOUND_START_LIMIT_MS);
    });
    try {
      return await Promise.race([startSound(context), late]);
    } catch (e) {
      context.close().catch(() => {});
      throw e;
    } finally {
      clearTimeout(timer);
    }
  }

  // Said once, quietly, and the program runs on without sound.
  function silent(why) {
    console.error('no sound: ' + why);
    document.getElementById('silent').hidden = false;
    return null;
  }

  window.Module = {
    canvas: screen,
    print: (line) => {
      output.push(line);
      console.log(line);
    },
    printErr: (line) => {
      errors.push(line);
      console.error(line);
    },
    onExit: (code) => end(code === 0 ? '' : errors.join('\n') || 'code de sortie ' + code),
    onAbort: (what) => end(errors.concat(['arrêt : ' + what]).join('\n')),
    thisProgram: program,
    onRuntimeInitialized: () => {
      running = true;
      dorqPauseWhenHidden((visible) => Module._dorq_visible(visible ? 1 : 0), () => (sound ? sound.context : null));
      resize();
      Module.dorqMain(args());
    },
    dorq: {
      show: (title) => {
        document.title = title;
        resize();  // the picture's place, now that the program has a screen
      },
      present: (rgba) => {
        ++presented;
        picture.data.set(rgba);
        frameView.putImageData(picture, 0, 0);
        draw();
      },
      layOut: (l) => {
        layout = l;
        draw();
      },
      touchMap: (map) => {
        ++touchMaps;
        touch.setMap(map);
      },
      box: showBox,
      boxOpen: () => boxOpen,
      hideCursor: () => stage.classList.add('no-cursor'),
      sound: (stereo) => {
        if (sound) sound.play(new Int16Array(stereo));
      },
      // For tests: the last presented frame as the canvas holds it (RGBA), the sound's state,
      // how many frames were presented, how many touch maps given, the picture's place.
      frame: () => frameView.getImageData(0, 0, 640, 480).data,
      soundState: () => (sound ? sound.context.state : 'none'),
      presented: () => presented,
      touchMaps: () => touchMaps,
      pictureRect,
    },
  };

  // The key's code and key go through the program's text buffer (see backend_web.cpp).
  function texts(...words) {
    const at = Module._dorq_texts();
    words.forEach((word, i) => Module.stringToUTF8(word, at + 64 * i, 64));
  }
  const touch = dorqTouch({
    stage,
    strip,
    sendKey: (key) => running && !boxOpen && Module._dorq_touch_key(key),
    toPicture,
    switchMode,
    placed: resize,
  });
  // Keys that move about the strip's buttons and press them, while it is shown.
  const stripKey = (e) => !strip.hidden && (e.code === 'Tab' || (strip.contains(e.target) && /^(Enter|Space)$/.test(e.code)));
  document.addEventListener('keydown', (e) => {
    if (!running || boxOpen || stripKey(e)) return;
    const numLock = e.getModifierState && e.getModifierState('NumLock') ? 1 : 0;
    texts(e.code, e.key);
    if (Module._dorq_key_down(e.altKey ? 1 : 0, e.repeat ? 1 : 0, numLock) === 1) switchMode();
    // The browser keeps its own shortcuts (Ctrl+..., F5, F11 ...); the program still hears them.
    if (!e.ctrlKey && !e.metaKey && !/^F\d+$/.test(e.code)) e.preventDefault();
  });
  document.addEventListener('keyup', (e) => {
    if (!running) return;
    texts(e.code);
    Module._dorq_key_up();
  });
  // A blur is told a moment later, and only for a page still in sight: a page being hidden
  // (another tab) loses the focus first, and is paused rather than inactive (pause.js).
  const BLUR_SETTLES_MS = 250;
  window.addEventListener('blur', () =>
    setTimeout(() => running && !document.hidden && !document.hasFocus() && Module._dorq_focus(0), BLUR_SETTLES_MS));
  window.addEventListener('focus', () => running && Module._dorq_focus(1));
  window.addEventListener('resize', resize);
  stage.addEventListener('dblclick', switchMode);
  document.querySelector('#box button').addEventListener('click', closeBox);
  document.getElementById('again').addEventListener('click', () => location.reload());
  resize();

  openSound()
    .catch((e) => silent(e.message))
    .then((opened) => {
      sound = opened;
      // The three programs are one module, issue.js and issue.wasm, fetched once whichever
      // page comes first and kept by the browser for the others; thisProgram says which runs.
      const script = document.createElement('script');
      script.src = 'issue.js';
      script.onerror = () => end('cannot load issue.js');
      document.body.appendChild(script);
    });
}
