// The web build in Debian's chromium, in a phone profile: what a player on a phone does, through
// real touches, plus the three games played to their ends by the script runner in the module.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { serveSite, launch, phone, open, runScript, settle, pointOf, dumps, touchDrag, root,
  siteDir, shotsDir } from './harness.mjs';

const walkthrough = (name) => readFileSync(join(root, 'tools/walkthroughs', name + '.script'), 'utf8');
const OPENING = 'wait 9500\n';  // the app's opening animation, on the module's virtual clock

let site, browser;
before(async () => {
  mkdirSync(shotsDir, { recursive: true });
  site = await serveSite();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.close();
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

  // A real touch where the first door is drawn opens its title page.
  const door = await pointOf(page, 'AppRoot/no1');
  await page.touchscreen.tap(door.x, door.y);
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
  await touchDrag(page, await pointOf(page, from), await pointOf(page, to, true));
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
