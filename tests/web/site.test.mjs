// The web build in Debian's chromium, in a phone profile: what a player on a phone does, through
// real touches, plus the three games played to their ends by the script runner in the module.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { serveSite, launch, phone, open, runScript, settle, pointOf, dumps, touchDrag, root,
  siteDir, shotsDir } from './harness.mjs';

const walkthrough = (name) => readFileSync(join(root, 'tools/walkthroughs', name + '.script'), 'utf8');
const OPENING = 'wait 9500\n';  // the app's opening animation, on the module's virtual clock

let site, promo, browser;
let feed = null;  // what the promotion server answers for its feed: {status, body, cors}
before(async () => {
  mkdirSync(shotsDir, { recursive: true });
  site = await serveSite();
  promo = await servePromotion();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.close();
  promo?.close();
});

function label(r) {
  assert.ok(r.ok, r.errors);
  return dumps(r.output).at(-1).label;
}

// Lines the browser tests print for docs/performance.md.
function figure(name, value) { console.log(`figure: ${name}: ${value}`); }

test('selection page, a touch on a door, an idle page, and a reload with the network off', async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    // Every animation frame the page asks for, whoever asks.
    window.rafCalls = 0;
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (fn) => { window.rafCalls++; return raf(fn); };
    // What the page asks of the screen: full screen (refused, as a browser may) and a wake lock.
    window.screenAsks = [];
    Element.prototype.requestFullscreen = function () {
      window.screenAsks.push('fullscreen');
      return Promise.reject(new Error('refused here'));
    };
    const lock = { addEventListener() {}, release: () => Promise.resolve() };
    Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: {
      request: (type) => { window.screenAsks.push('wake lock: ' + type); return Promise.resolve(lock); } } });
  });
  const page = await open(context, site.url);
  figure('navigation to first frame (ms)', (await page.evaluate(() => etWeb.stats.firstFrameMs)).toFixed(0));
  assert.equal(label(await runScript(page, OPENING + 'dump frame AppRoot')), 'selectionpage');
  await settle(page);
  await page.screenshot({ path: join(shotsDir, 'selection.png') });

  // The stage is letterboxed into the 844 x 390 viewport and drawn at three pixels a point.
  const box = await page.evaluate(() => {
    const c = document.getElementById('stage'), r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, w: c.width, h: c.height,
      scrollable: document.scrollingElement.scrollHeight > innerHeight };
  });
  assert.deepEqual(box, { left: 97, top: 0, width: 650, height: 390, w: 1950, h: 1170, scrollable: false });

  // Idle: no animation frame asked for in ten seconds, and next to no work.
  await page.waitForTimeout(500);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const raf0 = await page.evaluate(() => window.rafCalls);
  const task0 = await busy();
  await page.waitForTimeout(10000);
  const idleRaf = (await page.evaluate(() => window.rafCalls)) - raf0;
  const idleCpu = (await busy()) - task0;
  figure('idle selection page: animation frames in 10 s', idleRaf);
  figure('idle selection page: main-thread busy time in 10 s (ms)', (idleCpu * 1000).toFixed(1));
  assert.equal(idleRaf, 0);

  // Held upright, the phone is asked to be turned; turned back, the game is there again.
  await page.setViewportSize({ width: 390, height: 844 });
  await page.screenshot({ path: join(shotsDir, 'portrait.png') });
  assert.deepEqual(await page.evaluate(() => [document.getElementById('turn').hidden,
    document.getElementById('stage').hidden]), [false, true]);
  await page.setViewportSize(phone.viewport);
  await settle(page);
  assert.deepEqual(await page.evaluate(() => [document.getElementById('turn').hidden,
    document.getElementById('stage').hidden]), [true, false]);

  // A real touch where the first door is drawn opens its title page.
  const door = await pointOf(page, 'AppRoot/no1');
  assert.equal(await page.evaluate(() => etWeb.audioState()), 'none');
  await page.touchscreen.tap(door.x, door.y);
  // That first touch also unlocked the sound and asked for full screen; the screen is kept awake.
  await page.waitForFunction(() => etWeb.audioState() === 'running', null, { timeout: 5000 });
  const asks = await page.evaluate(() => window.screenAsks);
  assert.ok(asks.includes('fullscreen'), asks.join(', '));
  assert.ok(asks.includes('wake lock: screen'), asks.join(', '));
  assert.equal(label(await runScript(page, 'wait 1000\ndump frame AppRoot')), 'gmae1');
  await settle(page);
  await page.screenshot({ path: join(shotsDir, 'title.png') });

  // After this first visit the service worker holds the site: it loads and plays offline.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 })
    .catch(async () => { await page.reload(); });
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.etWeb && etWeb.ready && etWeb.stats.frames > 0, null, { timeout: 20000 });
  const offline = await runScript(page, OPENING + 'press-on AppRoot/no1\nwait 1000\ndump frame AppRoot');
  assert.equal(label(offline), 'gmae1');
  await context.setOffline(false);

  // A new build: its service worker takes over and leaves only its own cache.
  const caches = () => page.evaluate(() => caches.keys());
  const [first] = await caches();
  assert.match(first, /^escape-trio-[0-9a-f]{16}$/);
  site.next();
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  let now = [];
  for (let i = 0; i < 100 && !(now.length === 1 && now[0] !== first); i++) {
    await page.waitForTimeout(100);
    now = await caches();
  }
  assert.deepEqual(now, [first + '-next']);
  await context.close();
});

test('a touch drag of an item onto its target, and a reload in the middle of the game', async () => {
  const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
  const page = await open(context, site.url);
  // Game 1 up to its first drag: the key-like item i37 onto the boxes.
  const lines = walkthrough('game1').split('\n');
  const at = lines.findIndex((l) => l.startsWith('drag '));
  const [, from, to] = lines[at].split(/\s+/);
  const upTo = await runScript(page, lines.slice(0, at).join('\n') + '\ndump record 1');
  assert.ok(upTo.ok, upTo.errors);
  const before = dumps(upTo.output).at(-1);
  await settle(page);
  // A second finger put down in the middle of the drag, on the room, is ignored.
  await touchDrag(page, await pointOf(page, from), await pointOf(page, to, true),
    { second: await pointOf(page, 'AppRoot/gmaemc1/gameMc', true) });
  const done = await runScript(page, 'wait 600\ndump record 1');
  assert.ok(done.ok, done.errors);
  const afterDrag = dumps(done.output).at(-1);
  const gained = afterDrag.flags.filter((f) => !before.flags.includes(f));
  assert.ok(gained.length > 0, 'the drop fired no rule: flags stayed ' + before.flags.join(' '));
  // The rest of the game after that drop plays on as the walkthrough expects.
  const rest = await runScript(page, lines.slice(at + 1, at + 40).join('\n'));
  assert.ok(rest.ok, rest.errors);

  const store = (r) => dumps(r.output).find((d) => d.store !== undefined);
  const saved = store(await runScript(page, 'wait 100\ndump store 1'));
  await page.reload();
  await page.waitForFunction(() => window.etWeb && etWeb.ready && etWeb.stats.frames > 0, null, { timeout: 20000 });
  const back = await runScript(page, OPENING + 'press-on AppRoot/no1\nwait 1000\n' +
    'dump frame AppRoot/gmaemc1/continuebtn\ndump store 1');
  assert.ok(back.ok, back.errors);
  assert.equal(dumps(back.output)[0].visible, true, 'no Continue after the reload');
  assert.deepEqual(store(back), saved);
  await context.close();
});

// The promotion server the settings name: a second origin, so the browser's cross-origin rules
// apply. In its feed, entries 0-3 have pictures that are no web address and good pages, 4-7 good
// pictures and pages that are no web address, 8 a picture too large and a good page, 9 all good.
const BAD = ['file:///etc/passwd', 'javascript:alert(document.cookie)', 'data:image/png;base64,iVBORw0KGgo=', '/relative/thumb.png'];
const pageOf = (j) => `${promo.url}page/${j}`;
const thumb = (j) => `${promo.url}thumbs/${j}.png`;
function feedDoc() {
  let doc = '<games>';
  for (let j = 0; j < 4; j++) doc += `<tracks><mname>${BAD[j]}</mname><murl>${pageOf(j)}</murl></tracks>`;
  for (let j = 4; j < 8; j++) doc += `<tracks><mname>${thumb(j)}</mname><murl>${BAD[j - 4]}</murl></tracks>`;
  for (let j = 8; j < 10; j++) doc += `<tracks><mname>${thumb(j)}</mname><murl>${pageOf(j)}</murl></tracks>`;
  return doc + '</games>';
}

async function servePromotion() {
  const icon = readFileSync(join(siteDir, 'icons/icon-192.png'));
  const server = createServer((req, res) => {
    const cors = { 'access-control-allow-origin': '*' };
    if (req.url === '/games/walkthrough/congra.xml') {
      res.writeHead(feed.status, feed.cors ? cors : {}).end(feed.body);
    } else if (req.url === '/thumbs/8.png') {
      res.writeHead(200, cors).end(Buffer.alloc((4 << 20) + 1, 120));
    } else if (req.url.startsWith('/thumbs/')) {
      res.writeHead(200, { ...cors, 'content-type': 'image/png' }).end(icon);
    } else {
      res.writeHead(404, cors).end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  // localhost, not 127.0.0.1: another origin than the site's.
  return { url: `http://localhost:${server.address().port}/`, close: () => server.close() };
}

// A context whose window.open only takes note and whose settings name the promotion server.
async function promoContext(answer) {
  feed = answer;
  const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
  await context.addInitScript(() => {
    window.opened = [];
    window.open = (url) => { window.opened.push(String(url)); return null; };
  });
  const requests = [];
  context.on('request', (r) => requests.push(r.url()));
  const settings = JSON.stringify({
    promotionServer: promo.url.replace(/\/$/, ''),
    links: { video1: 'https://video.test/one', video2: 'javascript:alert(1)', video3: 'file:///etc/passwd' },
  });
  await context.route('**/settings.json', (r) => r.fulfill({ status: 200, contentType: 'application/json', body: settings }));
  return { context, requests };
}

async function tapEach(page, paths) {
  for (const path of paths) {
    const p = await pointOf(page, path);
    await page.touchscreen.tap(p.x, p.y);
    await runScript(page, 'wait 300');
  }
  return page.evaluate(() => window.opened.splice(0));
}

const tiles = Array.from({ length: 10 }, (_, i) => 'AppRoot/promo/L' + i);

test('the three games to their ends in the page, then the feed and the links, hostile as on the desktop', async () => {
  const { context, requests } = await promoContext({ status: 200, body: feedDoc(), cors: true });
  const page = await open(context, site.url);
  const t0 = Date.now();
  const run = await runScript(page, walkthrough('all'));
  figure('all three walkthroughs in the page (ms)', Date.now() - t0);
  assert.ok(run.ok, run.errors);
  const ends = dumps(run.output);
  assert.deepEqual(ends.map((d) => [d.path, d.visible]).slice(0, 2), [['AppRoot/cup1', true], ['AppRoot/cup2', true]]);
  assert.equal(ends.at(-1).label, 'cong');
  const memory = await page.evaluate(() => etWeb.memory());
  figure('after all three games: JS heap (MB)', (memory.jsHeap / 1048576).toFixed(1));
  figure('after all three games: wasm memory (MB)', (memory.wasm / 1048576).toFixed(1));

  // The feed's pictures arrive; the panel is drawn.
  await page.waitForFunction((n) => performance.getEntriesByType('resource')
    .filter((e) => e.name.includes('/thumbs/')).length >= n, 5, { timeout: 10000 });
  await runScript(page, 'wait 500');
  await settle(page);
  await page.screenshot({ path: join(shotsDir, 'congratulations.png') });

  // Only web addresses were fetched, and a tap opens only a web address.
  const fetched = requests.filter((u) => !u.startsWith(site.url) || u.includes('/relative/'));
  assert.deepEqual(fetched.filter((u) => !u.startsWith(promo.url)), []);
  assert.deepEqual(fetched.filter((u) => u.includes('/thumbs/')).sort(), [4, 5, 6, 7, 8, 9].map(thumb).sort());
  const opened = await tapEach(page, tiles);
  assert.deepEqual(opened.sort(), [0, 1, 2, 3, 8, 9].map(pageOf).sort());
  const links = await tapEach(page, ['AppRoot/btnVideo1', 'AppRoot/btnVideo2', 'AppRoot/btnVideo3']);
  assert.deepEqual(links, ['https://video.test/one']);
  assert.ok(!page.lines.some((l) => l.startsWith('page error')), page.lines.join('\n'));
  await context.close();
});

test('a feed too large, malformed, refused across origins or failing leaves the tiles inert', async () => {
  const cases = {
    'too large': { status: 200, body: '<games>' + ' '.repeat(1 << 20) + '</games>', cors: true },
    malformed: { status: 200, body: feedDoc().replace('</games>', ''), cors: true },
    'refused across origins': { status: 200, body: feedDoc(), cors: false },
    'server error': { status: 500, body: feedDoc(), cors: true },
  };
  for (const [name, feed] of Object.entries(cases)) {
    const { context, requests } = await promoContext(feed);
    const page = await open(context, site.url);
    const run = await runScript(page, walkthrough('all') + '\nwait 1500');
    assert.ok(run.ok, name + ': ' + run.errors);
    assert.deepEqual(await tapEach(page, tiles), [], name);
    assert.deepEqual(requests.filter((u) => u.includes('/thumbs/')), [], name);
    // The page plays on: back to the selection page.
    const back = await pointOf(page, 'AppRoot/congback');
    await page.touchscreen.tap(back.x, back.y);
    assert.notEqual(label(await runScript(page, 'wait 3000\ndump frame AppRoot')), 'cong', name);
    await context.close();
  }
});

test('storage that refuses writes: one notice, play goes on, what was saved stays', async () => {
  const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
  await context.addInitScript(() => {
    localStorage.setItem('escape-trio/nimbra143', '{"kept":true}');
    const refuse = () => { throw new DOMException('full', 'QuotaExceededError'); };
    Storage.prototype.setItem = refuse;
    Storage.prototype.removeItem = refuse;
  });
  const page = await open(context, site.url);
  const lines = walkthrough('game1').split('\n');
  const r = await runScript(page, lines.slice(0, lines.findIndex((l) => l.startsWith('drag '))).join('\n'));
  assert.ok(r.ok, r.errors);
  const shown = await page.evaluate(() => {
    const n = document.getElementById('notice');
    return { hidden: n.hidden, text: n.textContent, kept: localStorage.getItem('escape-trio/nimbra143') };
  });
  assert.deepEqual(shown, { hidden: false, kept: '{"kept":true}',
    text: 'Progress cannot be saved in this browser; it lasts until the page closes.' });
  assert.equal(page.lines.filter((l) => l.includes('progress is kept in memory')).length, 1, page.lines.join('\n'));
  await context.close();
});
