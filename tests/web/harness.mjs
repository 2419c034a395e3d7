// What the browser tests share: the built site on a local server, Debian's chromium in a phone
// profile, and the few page calls the tests make.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

export const root = new URL('../..', import.meta.url).pathname;
export const siteDir = process.env.ET_SITE_DIR || join(root, 'build/web/site');
export const shotsDir = join(root, 'build/web/test-shots');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
  '.ttf': 'font/ttf', '.webmanifest': 'application/manifest+json',
};

// The site, as any static server would serve it. `next()` makes it serve another build: the
// service worker's version changes, as it does when any file of the site does.
export async function serveSite() {
  let next = false;
  if (!existsSync(join(siteDir, 'index.html'))) throw new Error('no site in ' + siteDir);
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = join(siteDir, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(siteDir)) { res.writeHead(403).end(); return; }
    try {
      let body = await readFile(file);
      if (next && path === '/sw.js') body = body.toString().replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'");
      res.writeHead(200, { 'content-type': TYPES[extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch (_) {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close(),
    next: () => { next = true; } };
}

export async function launch() {
  return chromium.launch({
    executablePath: process.env.ET_CHROMIUM || '/usr/bin/chromium',
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--enable-precise-memory-info'],
  });
}

// A phone held sideways.
export const phone = {
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/156.0.0.0 Mobile Safari/537.36',
};

// Loads the page and waits until the module has drawn its first frame.
export async function open(context, url) {
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('page error: ' + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.etWeb && etWeb.ready && etWeb.stats.frames > 0,
    null, { timeout: 20000 });
  return page;
}

// The module's own script runner, on its virtual clock. Returns {ok, output, errors}.
export async function runScript(page, text) {
  return page.evaluate((t) => etWeb.runScript(t), text);
}

export async function settle(page) {
  // Two animation frames: the last change is on the canvas.
  await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
}

// Page coordinates (CSS pixels) where a touch reaches the object at `path`, or with `centre`
// the middle of its bounds.
export async function pointOf(page, path, centre = false) {
  const p = await page.evaluate(([q, c]) => etWeb.pointOf(q, c), [path, centre]);
  if (!p) throw new Error('nothing reachable at ' + path);
  return p;
}

export function dumps(output) {
  return output.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
}

// A finger put down at `from`, moved in steps to `to` and lifted, through the DevTools protocol
// (the events a touch screen sends). With `second`, another finger goes down there halfway and
// wanders off, and is lifted after the first.
export async function touchDrag(page, from, to, { steps = 12, second = null } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p, id) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 });
  const send = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  let other = null;
  await send('touchStart', [point(from, 1)]);
  for (let i = 1; i <= steps; i++) {
    const p = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
    if (second && i === steps >> 1) {
      other = { ...second };
      await send('touchStart', [point(p, 1), point(other, 2)]);
    }
    if (other) other = { x: other.x + 7, y: other.y + 3 };
    await send('touchMove', [point(p, 1), ...(other ? [point(other, 2)] : [])]);
  }
  await send('touchEnd', other ? [point(other, 2)] : []);
  if (other) await send('touchEnd', []);
  await cdp.detach();
}
