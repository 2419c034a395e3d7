// Draws the web app's icons from the selection page's art: the desktop build renders the page
// headless, chromium cuts out the three doors and squares them. The icons are committed; run
//   node scripts/make-web-icons.mjs
// again (after building the default preset and npm ci) when the selection page changes.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const root = new URL('..', import.meta.url).pathname;
const tmp = mkdtempSync(join(tmpdir(), 'et-icons-'));
try {
  writeFileSync(join(tmp, 'page.script'), 'wait 9500\n');
  execFileSync(join(root, 'build/default/src/app/escape-trio'), ['--headless', '--data-dir',
    join(tmp, 'data'), '--script', join(tmp, 'page.script'), '--screenshot', join(tmp, 'page.png')]);
  const png = readFileSync(join(tmp, 'page.png')).toString('base64');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--headless'] });
  const page = await browser.newPage();
  for (const size of [192, 512]) {
    const data = await page.evaluate(async ({ png, size }) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + png;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = c.height = size;
      const g = c.getContext('2d');
      g.fillStyle = '#2a2140';
      g.fillRect(0, 0, size, size);
      // The three doors, centred.
      const sx = 66, sy = 92, sw = 668, sh = 246;
      const h = size * sh / sw;
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, sx, sy, sw, sh, 0, (size - h) / 2, size, h);
      return c.toDataURL('image/png').split(',')[1];
    }, { png, size });
    writeFileSync(join(root, `src/platform/web/icons/icon-${size}.png`), Buffer.from(data, 'base64'));
  }
  await browser.close();
} finally {
  rmSync(tmp, { recursive: true, force: true });
}
