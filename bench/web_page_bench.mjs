// The browser build's figures, in headless Chromium on SwiftShader (no GPU):
// how long the page takes from the navigation to its first frame (served by
// tools/serve_web.py on loopback, nothing cached), how large the wasm and the
// data are gzip-compressed, and how long a frame takes at 1280 × 720 with the
// start-up view, the same view `bearsim --render-stats` measures on the desktop.
//
//   node bench/web_page_bench.mjs [SECONDS]      (after the wasm preset is built)
//
// Frames are measured with the browser's frame-rate limit off, so the figure
// is what the page can do rather than the display's 60 Hz.

import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const seconds = Number(process.argv[2] || 10);
const web = path.join(root, 'build/web');
const LOADS = 5;

function compressed(file) {
  const bytes = readFileSync(path.join(web, file));
  return { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
}

const server = spawn('python3', [path.join(root, 'tools/serve_web.py'), '--port', '0', web], { stdio: ['ignore', 'pipe', 'ignore'] });
const url = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(String(d).trim())));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
  // WebGL on SwiftShader, but the page composited on the CPU: SwiftShader
  // compositing the canvas again costs more than drawing it.
  '--disable-gpu-compositing',
  '--disable-frame-rate-limit', '--disable-gpu-vsync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.BEARSIM_CHROMIUM || '/usr/bin/chromium', headless: true, args });

try {
  const loads = [];
  for (let i = 0; i < LOADS; ++i) {
    // A fresh context each time: no cache, no storage.
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await page.goto(url);
    await page.evaluate(() => window.bearsim.ready);
    loads.push(await page.evaluate(() => window.bearsim.loadMs));
    if (i < LOADS - 1) await context.close();
    else {
      // The last page stays for the frames: the start-up view, left alone.
      await page.waitForTimeout(1000);
      const frames = await page.evaluate((s) => new Promise((resolve) => {
        const stamps = [];
        const end = performance.now() + s * 1000;
        const tick = (t) => { stamps.push(t); if (t < end) requestAnimationFrame(tick); else resolve(stamps); };
        requestAnimationFrame(tick);
      }), seconds);
      const intervals = frames.slice(1).map((t, k) => t - frames[k]).sort((a, b) => a - b);
      const mean = (frames[frames.length - 1] - frames[0]) / intervals.length;
      const work = await page.evaluate(() => window.bearsim.frameMs());
      loads.sort((a, b) => a - b);
      const files = ['bearsim.wasm', 'bearsim.data', 'bearsim.js', 'index.html', 'bearsim_page.js', 'bearsim_page.css'];
      const sizes = Object.fromEntries(files.map((f) => [f, compressed(f)]));
      const total = files.reduce((sum, f) => sum + sizes[f].gzip, 0);
      console.log(`page load to first frame: median ${loads[2].toFixed(0)} ms, worst ${loads[LOADS - 1].toFixed(0)} ms of ${LOADS}`);
      for (const f of files) console.log(`  ${f}: ${sizes[f].raw} bytes, ${sizes[f].gzip} gzip -9`);
      console.log(`wasm + data gzip: ${((sizes['bearsim.wasm'].gzip + sizes['bearsim.data'].gzip) / 1e6).toFixed(2)} MB; every file: ${(total / 1e6).toFixed(2)} MB`);
      console.log(`frame at 1280x720: ${mean.toFixed(2)} ms on average over ${intervals.length} frames ` +
        `(median ${intervals[intervals.length >> 1].toFixed(2)} ms, 95th percentile ${intervals[Math.floor(intervals.length * 0.95)].toFixed(2)} ms); ` +
        `work on the page's thread ${work.toFixed(2)} ms a frame`);
    }
  }
} finally {
  await browser.close();
  server.kill();
}
