// Figures of the web build in the phone profile, for docs/performance.md:
//   cmake --preset web && cmake --build --preset web && npm ci && node tools/web/measure.mjs [RUNS]
// Site size raw and gzip -9 per file; navigation to the first drawn frame (fresh context each
// run, median); JS heap and wasm memory after the three walkthroughs; animation frames and
// main-thread busy time of an idle selection page over 10 s.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serveSite, launch, phone, open, runScript, siteDir, root } from '../../tests/web/harness.mjs';

const runs = Number(process.argv[2] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';

function files(dir) {
  return readdirSync(dir).flatMap((f) => {
    const p = join(dir, f);
    return statSync(p).isDirectory() ? files(p) : [p];
  });
}
let raw = 0, gz = 0;
for (const f of files(siteDir)) {
  const bytes = readFileSync(f);
  raw += bytes.length;
  gz += gzipSync(bytes, { level: 9 }).length;
}
console.log(`site: ${mb(raw)} raw, ${mb(gz)} gzip -9 per file`);

const site = await serveSite();
const browser = await launch();
const firstFrames = [];
for (let i = 0; i < runs; i++) {
  const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
  const page = await open(context, site.url);
  firstFrames.push(await page.evaluate(() => etWeb.stats.firstFrameMs));
  await context.close();
}
console.log(`navigation to first frame: median ${median(firstFrames).toFixed(0)} ms of ${runs} ` +
  `(${firstFrames.map((t) => t.toFixed(0)).join(' ')})`);

const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
const page = await open(context, site.url);
const all = await runScript(page, readFileSync(join(root, 'tools/walkthroughs/all.script'), 'utf8'));
if (!all.ok) throw new Error(all.errors);
const m = await page.evaluate(() => { window.gc && gc(); return etWeb.memory(); });
console.log(`after all three games: JS heap ${mb(m.jsHeap)}, wasm memory ${mb(m.wasm)}`);
await context.close();

const idle = await browser.newContext(phone);
const p2 = await open(idle, site.url);
await runScript(p2, 'wait 9500');
await p2.waitForTimeout(1000);
const cdp = await idle.newCDPSession(p2);
await cdp.send('Performance.enable');
const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((x) => x.name === name).value;
const raf0 = await p2.evaluate(() => etWeb.stats.rafRequests);
const task0 = await metric('TaskDuration');
await p2.waitForTimeout(10000);
const rafs = (await p2.evaluate(() => etWeb.stats.rafRequests)) - raf0;
const busy = ((await metric('TaskDuration')) - task0) * 1000;
console.log(`idle selection page, 10 s: ${rafs} animation frames, ${busy.toFixed(1)} ms main-thread busy`);
await browser.close();
site.close();
