// The page side of the web build: the 2D canvas, pointer input, storage, sound, fetch and the
// frame scheduler. The module (escape-trio.js) calls into etWeb; the page calls the module's
// exported et_web_* functions. Nothing here knows a game.
'use strict';

const STAGE_W = 800;
const STAGE_H = 480;
const TEXT_FACE = '"DejaVu Sans"';
const EMOJI_FACE = '"Noto Color Emoji","Apple Color Emoji","Segoe UI Emoji",sans-serif';

const canvas = document.getElementById('stage');
const ctx = canvas.getContext('2d', { alpha: false });
const turnPage = document.getElementById('turn');
const noticeBox = document.getElementById('notice');

// What the page did, for the browser tests and the performance notes.
const stats = { frames: 0, rafRequests: 0, batches: 0, calls: 0, firstFrameMs: null };

let M = null;  // the module, once running
let rafId = null;
let timer = null;
let activePointer = null;
let firstTouch = true;

function pageNow() { return performance.now(); }

// ---- frames: a timer for the next due event, requestAnimationFrame only while drawing ----

function schedule(delayMs) {
  if (M._et_web_wants_frame()) requestFrame();
  if (timer !== null) clearTimeout(timer);
  timer = delayMs >= 0 ? setTimeout(onTimer, Math.max(0, Math.ceil(delayMs))) : null;
}
function onTimer() {
  timer = null;
  schedule(M._et_web_advance(pageNow()));
}
function requestFrame() {
  if (rafId !== null) return;
  stats.rafRequests++;
  rafId = requestAnimationFrame(onFrame);
}
function onFrame() {
  rafId = null;
  const due = M._et_web_frame(pageNow());
  stats.frames++;
  if (stats.firstFrameMs === null) stats.firstFrameMs = pageNow();
  schedule(due);
}
function wake() { if (M) schedule(M._et_web_advance(pageNow())); }

// ---- screen: the stage letterboxed, sharp at the device pixel ratio, landscape only ----

function layout() {
  const vw = window.innerWidth, vh = window.innerHeight;
  const portrait = vh > vw;
  turnPage.hidden = !portrait;
  canvas.hidden = portrait;
  if (portrait) return;
  const scale = Math.min(vw / STAGE_W, vh / STAGE_H);
  const cssW = Math.floor(STAGE_W * scale), cssH = Math.floor(STAGE_H * scale);
  canvas.style.width = cssW + 'px';
  canvas.style.height = cssH + 'px';
  canvas.style.left = Math.floor((vw - cssW) / 2) + 'px';
  canvas.style.top = Math.floor((vh - cssH) / 2) + 'px';
  const dpr = window.devicePixelRatio || 1;
  const w = Math.round(cssW * dpr), h = Math.round(cssH * dpr);
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
    lastFont = '';
    deviceX = w / STAGE_W;
    deviceY = h / STAGE_H;
    if (M) M._et_web_resize();
  }
  if (M) wake();
}

// ---- input: one pointer at a time, touch, pen and mouse alike ----

const PRESS = 0, RELEASE = 1, MOVE = 2, LEAVE = 3;

function toStage(e) {
  const r = canvas.getBoundingClientRect();
  return [(e.clientX - r.left) * STAGE_W / r.width, (e.clientY - r.top) * STAGE_H / r.height];
}
function send(kind, e) {
  const [x, y] = e ? toStage(e) : [0, 0];
  schedule(M._et_web_pointer(kind, x, y, pageNow()));
}
function onFirstTouch() {
  firstTouch = false;
  unlockAudio();
  const el = document.documentElement;
  if (el.requestFullscreen && !document.fullscreenElement) {
    el.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      if (screen.orientation && screen.orientation.lock)
        screen.orientation.lock('landscape').catch(() => {});
    }).catch(() => {});
  }
  requestWakeLock();
}
canvas.addEventListener('pointerdown', (e) => {
  e.preventDefault();
  if (!M || activePointer !== null) return;  // a second finger is ignored
  if (e.pointerType === 'mouse' && e.button !== 0) return;
  if (firstTouch) onFirstTouch();
  activePointer = e.pointerId;
  try { canvas.setPointerCapture(e.pointerId); } catch (_) {}
  send(PRESS, e);
});
canvas.addEventListener('pointermove', (e) => {
  if (!M) return;
  if (activePointer === e.pointerId || (activePointer === null && e.pointerType === 'mouse'))
    send(MOVE, e);
});
function endPointer(e) {
  if (!M || activePointer !== e.pointerId) return;
  activePointer = null;
  send(RELEASE, e);
}
canvas.addEventListener('pointerup', endPointer);
canvas.addEventListener('pointercancel', (e) => {
  if (!M || activePointer !== e.pointerId) return;
  activePointer = null;
  send(LEAVE, null);
});
canvas.addEventListener('pointerleave', (e) => {
  if (M && activePointer === null && e.pointerType === 'mouse') send(LEAVE, null);
});
for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'])
  document.addEventListener(type, (e) => e.preventDefault());
document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

// ---- wake lock ----

let wantAwake = false;
let wakeLock = null;
function requestWakeLock() {
  if (!wantAwake || wakeLock || !navigator.wakeLock || document.visibilityState !== 'visible')
    return;
  navigator.wakeLock.request('screen').then((lock) => {
    wakeLock = lock;
    lock.addEventListener('release', () => { wakeLock = null; });
  }).catch(() => {});
}
document.addEventListener('visibilitychange', requestWakeLock);

// ---- sound ----

let audio = null;
const sounds = new Map();  // name -> {samples, rate, buffer}
const voices = new Set();
function unlockAudio() {
  const AC = window.AudioContext || window.webkitAudioContext;
  if (!AC) return;
  if (!audio) {
    try { audio = new AC(); } catch (_) { return; }
  }
  if (audio.state === 'suspended') audio.resume().catch(() => {});
}
function soundBuffer(s) {
  if (!s.buffer) {
    s.buffer = audio.createBuffer(1, s.samples.length, s.rate);
    s.buffer.copyToChannel(s.samples, 0);
  }
  return s.buffer;
}

// ---- notice: one line over the game, for a problem the player should know of ----

function notice(text) {
  noticeBox.textContent = text;
  noticeBox.hidden = false;
  setTimeout(() => { noticeBox.hidden = true; }, 8000);
}

// ---- the 2D canvas backend ----

let lastFont = '';
// The module paints in stage pixels; every transform is scaled to the backing store here.
let deviceX = 1, deviceY = 1;
function setFont(f) { if (f !== lastFont) { ctx.font = f; lastFont = f; } }
function textFont(size, bold) { return (bold ? 'bold ' : '') + size + 'px ' + TEXT_FACE; }
function rgba(o, i) { return 'rgba(' + o[i] + ',' + o[i + 1] + ',' + o[i + 2] + ',' + o[i + 3] / 255 + ')'; }
const JOINS = ['miter', 'round', 'bevel'];
const CAPS = ['butt', 'round', 'square'];
const pictures = new Map();  // source -> canvas or ImageBitmap, 'loading' or 'failed'
let repaintWanted = false;

// The painter's tiles meet at scaled edges that may fall inside a device pixel; an upright clip
// is cut on whole device pixels instead, so neighbouring tiles share their edge exactly and no
// seam of half-covered pixels shows between them.
function clipRect(x, y, w, h) {
  const m = ctx.getTransform();
  ctx.beginPath();
  if (m.b === 0 && m.c === 0) {
    const x0 = Math.round(m.a * x + m.e), x1 = Math.round(m.a * (x + w) + m.e);
    const y0 = Math.round(m.d * y + m.f), y1 = Math.round(m.d * (y + h) + m.f);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.rect(Math.min(x0, x1), Math.min(y0, y1), Math.abs(x1 - x0), Math.abs(y1 - y0));
    ctx.clip();
    ctx.setTransform(m);
  } else {
    ctx.rect(x, y, w, h);
    ctx.clip();
  }
  ctx.beginPath();
}
function paintAt(o, i) {  // returns [style, next index]
  if (o[i] === 0) return [rgba(o, i + 1), i + 5];
  const g = ctx.createLinearGradient(o[i + 1], o[i + 2], o[i + 3], o[i + 4]);
  const n = o[i + 5];
  i += 6;
  for (let k = 0; k < n; k++, i += 5) g.addColorStop(Math.min(1, Math.max(0, o[i])), rgba(o, i + 1));
  return [g, i];
}
function emojiAt(glyph, x, y, w, h) {
  if (w <= 0 || h <= 0) return;
  setFont(h + 'px ' + EMOJI_FACE);
  const m = ctx.measureText(glyph);
  const asc = m.fontBoundingBoxAscent || h * 0.95, desc = m.fontBoundingBoxDescent || h * 0.25;
  const k = Math.min(w / Math.max(m.width, 1e-6), h / (asc + desc));
  const size = h * k;
  setFont(size + 'px ' + EMOJI_FACE);
  ctx.fillStyle = '#000';
  ctx.fillText(glyph, x + (w - m.width * k) / 2, y + (h - (asc + desc) * k) / 2 + asc * k);
}
function pictureFor(source) {
  const p = pictures.get(source);
  if (p !== undefined) return typeof p === 'string' ? null : p;
  if (source.startsWith('memory:')) return null;  // its pixels never came: nothing to draw
  pictures.set(source, 'loading');
  let bytes;
  try { bytes = M.FS.readFile(source); } catch (_) { bytes = null; }
  if (!bytes) {
    pictures.set(source, 'failed');
    console.warn('escape-trio: picture ' + source + ' cannot be read');
    return null;
  }
  createImageBitmap(new Blob([bytes])).then((bmp) => {
    pictures.set(source, bmp);
    repaintWanted = true;
    wake();
  }).catch(() => {
    pictures.set(source, 'failed');
    console.warn('escape-trio: picture ' + source + ' cannot be decoded');
  });
  return null;
}

const etWeb = {
  stats,
  wake,
  notice,
  canvasRun(opsPtr, count, textPtr, textLen) {
    const o = M.HEAPF64.subarray(opsPtr >> 3, (opsPtr >> 3) + count);
    const str = (off, len) => M.UTF8ToString(textPtr + off, len);
    stats.batches++;
    ctx.setTransform(deviceX, 0, 0, deviceY, 0, 0);
    let i = 0;
    while (i < count) {
      const op = o[i++];
      stats.calls++;
      switch (op) {
        case 1: ctx.save(); break;
        case 2: ctx.restore(); lastFont = ''; break;
        case 3: ctx.transform(o[i], o[i + 1], o[i + 2], o[i + 3], o[i + 4], o[i + 5]); i += 6; break;
        case 4: ctx.setTransform(deviceX * o[i], deviceY * o[i + 1], deviceX * o[i + 2], deviceY * o[i + 3], deviceX * o[i + 4], deviceY * o[i + 5]); i += 6; break;
        case 5: ctx.globalAlpha = o[i++]; break;
        case 6: clipRect(o[i], o[i + 1], o[i + 2], o[i + 3]); i += 4; break;
        case 7: ctx.beginPath(); break;
        case 8: ctx.moveTo(o[i], o[i + 1]); i += 2; break;
        case 9: ctx.lineTo(o[i], o[i + 1]); i += 2; break;
        case 10: ctx.bezierCurveTo(o[i], o[i + 1], o[i + 2], o[i + 3], o[i + 4], o[i + 5]); i += 6; break;
        case 11: ctx.arc(o[i], o[i + 1], Math.max(0, o[i + 2]), o[i + 3], o[i + 4], o[i + 5] !== 0); i += 6; break;
        case 12: ctx.closePath(); break;
        case 13: { const [s, n] = paintAt(o, i); i = n; ctx.fillStyle = s; ctx.fill(); break; }
        case 14: {
          ctx.lineWidth = o[i]; ctx.lineJoin = JOINS[o[i + 1]]; ctx.lineCap = CAPS[o[i + 2]];
          ctx.miterLimit = o[i + 3];
          const [s, n] = paintAt(o, i + 4); i = n; ctx.strokeStyle = s; ctx.stroke(); break;
        }
        case 15: {
          const t = str(o[i], o[i + 1]);
          setFont(textFont(o[i + 4], o[i + 5]));
          ctx.fillStyle = rgba(o, i + 6);
          ctx.fillText(t, o[i + 2], o[i + 3]);
          i += 10; break;
        }
        case 16: emojiAt(str(o[i], o[i + 1]), o[i + 2], o[i + 3], o[i + 4], o[i + 5]); i += 6; break;
        case 17: {
          const p = pictureFor(str(o[i], o[i + 1]));
          if (p && o[i + 4] > 0 && o[i + 5] > 0) {
            ctx.imageSmoothingEnabled = true;
            ctx.drawImage(p, o[i + 2], o[i + 3], o[i + 4], o[i + 5]);
          }
          i += 6; break;
        }
        default: throw new Error('canvas: unknown call ' + op);
      }
    }
  },
  canvasMeasure(text, size, bold) {
    setFont(textFont(size, bold));
    return ctx.measureText(text).width;
  },
  canvasMetrics(size, bold, outPtr) {
    setFont(textFont(size, bold));
    const m = ctx.measureText('Hg');
    M.HEAPF64[outPtr >> 3] = m.fontBoundingBoxAscent;
    M.HEAPF64[(outPtr >> 3) + 1] = m.fontBoundingBoxDescent;
  },
  canvasPicture(name, w, h, rgbaPtr) {
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const data = new ImageData(new Uint8ClampedArray(M.HEAPU8.slice(rgbaPtr, rgbaPtr + w * h * 4).buffer), w, h);
    c.getContext('2d').putImageData(data, 0, 0);
    pictures.set(name, c);
  },
  canvasForget(name) { pictures.delete(name); },
  canvasTakeRepaint() { const r = repaintWanted; repaintWanted = false; return r ? 1 : 0; },

  // Stores: localStorage, one key per store. Denied or full storage answers null or false.
  storageLoad(prefix) {
    try {
      const ls = window.localStorage, out = {};
      for (let k = 0; k < ls.length; k++) {
        const key = ls.key(k);
        if (key.startsWith(prefix)) out[key] = ls.getItem(key);
      }
      return JSON.stringify(out);
    } catch (_) { return null; }
  },
  storageSave(key, text) {
    try { window.localStorage.setItem(key, text); return true; } catch (_) { return false; }
  },
  storageRemove(key) {
    try { window.localStorage.removeItem(key); return true; } catch (_) { return false; }
  },

  soundAdd(name, samples, rate) { sounds.set(name, { samples, rate, buffer: null }); },
  soundPlay(name) {
    const s = sounds.get(name);
    if (!s || !audio || audio.state !== 'running') return;
    const src = audio.createBufferSource();
    src.buffer = soundBuffer(s);
    src.connect(audio.destination);
    voices.add(src);
    src.onended = () => voices.delete(src);
    src.start();
  },
  soundStopAll() {
    for (const v of voices) { try { v.stop(); } catch (_) {} }
    voices.clear();
  },

  keepAwake(on) {
    wantAwake = on;
    if (on) requestWakeLock();
    else if (wakeLock) { wakeLock.release().catch(() => {}); wakeLock = null; }
  },
  openTab(url) {
    if (!/^https?:\/\//i.test(url)) return false;
    window.open(url, '_blank', 'noopener,noreferrer');
    return true;
  },

  // fetch under the module's caps; the answer goes back through et_web_fetch_done.
  fetchGeneration: 0,
  fetchAbandon() { this.fetchGeneration++; },
  async fetch(id, url, maxBytes, timeoutMs) {
    const generation = this.fetchGeneration;
    const control = new AbortController();
    let timedOut = false;
    const t = setTimeout(() => { timedOut = true; control.abort(); }, timeoutMs);
    let ok = false, status = 0, error = '', body = null;
    try {
      const r = await fetch(url, { signal: control.signal, credentials: 'omit', cache: 'no-store', redirect: 'follow' });
      status = r.status;
      const declared = Number(r.headers.get('content-length') || 0);
      if (!/^https?:/i.test(r.url)) {
        error = 'redirected to an address that is not http or https';
      } else if (declared > maxBytes) {
        error = 'larger than ' + maxBytes + ' bytes';
      } else {
        const reader = r.body.getReader();
        const parts = [];
        let total = 0;
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          total += value.length;
          if (total > maxBytes) {
            error = 'larger than ' + maxBytes + ' bytes';
            control.abort();
            break;
          }
          parts.push(value);
        }
        if (!error) {
          body = new Uint8Array(total);
          let at = 0;
          for (const p of parts) { body.set(p, at); at += p.length; }
          if (status < 200 || status > 299) error = 'HTTP status ' + status;
          else ok = true;
        }
      }
    } catch (e) {
      error = timedOut ? 'timed out after ' + timeoutMs + ' ms' : 'failed (' + (e && e.message || e) + ')';
    }
    clearTimeout(t);
    if (!M || generation !== this.fetchGeneration) return;
    const n = ok ? body.length : 0;
    const bodyPtr = n ? M._malloc(n) : 0;
    if (n) M.HEAPU8.set(body, bodyPtr);
    const errLen = M.lengthBytesUTF8(error) + 1;
    const errPtr = M._malloc(errLen);
    M.stringToUTF8(error, errPtr, errLen);
    M._et_web_fetch_done(id, ok ? 1 : 0, status, bodyPtr, n, errPtr);
    if (bodyPtr) M._free(bodyPtr);
    M._free(errPtr);
    wake();
  },
};
globalThis.etWeb = etWeb;

// ---- start: fonts first (text is measured with them), then the settings, then the module ----

function callString(fn, text) {
  const n = M.lengthBytesUTF8(text) + 1;
  const p = M._malloc(n);
  M.stringToUTF8(text, p, n);
  try { return fn(p); } finally { M._free(p); }
}
function takeString(p) {
  const s = M.UTF8ToString(p);
  M._free(p);
  return s;
}

// For the browser tests and anyone at the console: the script runner inside the module.
etWeb.runScript = (text) => {
  const out = takeString(callString(M._et_web_run_script, text));
  wake();
  return JSON.parse(out);
};
etWeb.audioState = () => (audio ? audio.state : 'none');
etWeb.memory = () => ({
  jsHeap: performance.memory ? performance.memory.usedJSHeapSize : null,
  wasm: M.HEAPU8.length,
});
etWeb.pointOf = (path, centre) => {
  const out = JSON.parse(takeString(callString((p) => M._et_web_point_of(p, centre ? 1 : 0), path)));
  if (!out) return null;
  const r = canvas.getBoundingClientRect();
  return { x: r.left + out.x * r.width / STAGE_W, y: r.top + out.y * r.height / STAGE_H };
};

async function start() {
  // The fonts, the settings and the module load side by side; text is measured only after the
  // fonts are in, as the session starts last.
  const fonts = Promise.all([
    document.fonts.load('16px ' + TEXT_FACE),
    document.fonts.load('bold 16px ' + TEXT_FACE),
  ]).catch(() => {});
  const settingsText = fetch('settings.json', { cache: 'no-store' })
    .then((r) => (r.ok ? r.text() : ''))
    .catch(() => '');  // offline or absent: the defaults
  const module = createEscapeTrio({ print: (t) => console.log(t), printErr: (t) => console.warn(t) });
  const [settings, loaded] = await Promise.all([settingsText, module, fonts]);
  M = loaded;
  if (settings) M.FS.writeFile('/settings.json', settings);
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  layout();
  M._et_web_start(settings ? 1 : 0, pageNow());
  wake();
  requestFrame();
  etWeb.ready = true;
}

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
start().catch((e) => { console.error('escape-trio: ' + e); notice('The game could not start.'); });
