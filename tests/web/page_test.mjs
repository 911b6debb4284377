// The browser build in headless Chromium with a phone's touch screen: the page
// loads and draws the world, real touches reach the HUD and the camera, the
// page follows a rotation, and progress survives closing the tab. The game is
// read through the page's console (window.bearsim.command), as the headless
// game answers it.
//
// Needs the build in build/web (cmake --preset wasm && cmake --build --preset wasm)
// and Chromium at /usr/bin/chromium (or BEARSIM_CHROMIUM). Run by ./check.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const shots = path.join(root, 'build/web-test');
// A phone held sideways (and, turned, upright): CSS pixels at 2x.
const LANDSCAPE = { width: 844, height: 390 };
const PORTRAIT = { width: 390, height: 844 };

let server, baseUrl, browser;

before(async () => {
  server = spawn('python3', [path.join(root, 'tools/serve_web.py'), '--port', '0', path.join(root, 'build/web')],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  baseUrl = await new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error('the page server stopped (' + code + '); is build/web built?')));
    server.stdout.once('data', (line) => resolve(String(line).trim()));
  });
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
    // WebGL on SwiftShader, but the page composited on the CPU: SwiftShader
    // compositing the canvas again costs more than drawing it.
    '--disable-gpu-compositing'];
  // Chromium's sandbox refuses to run as root (CI runs ./check as root).
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: process.env.BEARSIM_CHROMIUM || '/usr/bin/chromium', headless: true, args });
  mkdirSync(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

async function phone() {
  const context = await browser.newContext({ viewport: LANDSCAPE, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  return { context, page: await open(context) };
}

async function open(context) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(baseUrl);
  await page.evaluate(() => window.bearsim.ready).catch((e) => {
    throw new Error('the game did not start: ' + e.message + ' ' + errors.join('; '));
  });
  return page;
}

// One console line and its answer, parsed; an error answer fails the test.
async function ask(page, line) {
  const answer = JSON.parse(await page.evaluate((l) => window.bearsim.command(l), line));
  assert.equal(answer.error, undefined, line + ': ' + answer.error);
  return answer;
}

const state = (page) => ask(page, 'state');

// Waits (in real time; the game runs on the page's animation frames) until
// check(state) holds, and returns that state.
async function until(page, what, check, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page);
    if (check(s)) return s;
    if (Date.now() > end) assert.fail('gave up waiting: ' + what);
    await page.waitForTimeout(50);
  }
}

async function centreOf(page, widget) {
  const r = await page.evaluate((name) => window.bearsim.widgetRect(name), widget);
  assert.ok(r, widget + ' is not on the screen');
  return { x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2 };
}

// Fingers moved through the DevTools protocol, as a screen reports them:
// down together, several moves, lifted together. paths[i] lists finger i's points.
async function gesture(page, paths, stepMs = 30) {
  const cdp = await page.context().newCDPSession(page);
  const at = (k) => paths.map((p, id) => ({ x: p[k].x, y: p[k].y, id }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let k = 1; k < paths[0].length; ++k) {
    await page.waitForTimeout(stepMs);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(k) });
  }
  return async () => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  };
}

const line = (from, to, steps) =>
  Array.from({ length: steps + 1 }, (_, k) => ({ x: from.x + (to.x - from.x) * k / steps, y: from.y + (to.y - from.y) * k / steps }));

// Takes a screenshot of the page and counts the colours in it (coarsely):
// a black or one-colour screen has a handful, the world and its HUD many.
async function screenshotColours(page, file) {
  const png = await page.screenshot({ path: path.join(shots, file) });
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const probe = document.createElement('canvas');
    probe.width = 64;
    probe.height = 32;
    const g = probe.getContext('2d');
    g.drawImage(image, 0, 0, probe.width, probe.height);
    const px = g.getImageData(0, 0, probe.width, probe.height).data;
    const colours = new Set();
    for (let i = 0; i < px.length; i += 4) colours.add((px[i] >> 4) + ',' + (px[i + 1] >> 4) + ',' + (px[i + 2] >> 4));
    return colours.size;
  }, png.toString('base64'));
}

describe('bearsim in a phone browser', () => {
  test('loads, draws the world and answers the console', async () => {
    const { context, page } = await phone();
    const loadMs = await page.evaluate(() => window.bearsim.loadMs);
    assert.ok(loadMs > 0, 'the page recorded when its first frame was drawn');
    const s = await state(page);
    assert.equal(s.level, 1);
    assert.ok(Array.isArray(s.player.position));
    assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
    // The drawing buffer is the canvas's screen size at the device's pixel ratio.
    const size = await page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(size, [LANDSCAPE.width * 2, LANDSCAPE.height * 2]);
    assert.ok(await screenshotColours(page, 'world.png') > 40, 'the screen shows a picture, not a flat colour');
    // Console errors come back as answers, as in the headless game.
    const bad = JSON.parse(await page.evaluate(() => window.bearsim.command('fly 3')));
    assert.match(bad.error, /fly/);
    await context.close();
  });

  test('the stick walks the bear, and the page neither scrolls nor zooms', async () => {
    const { context, page } = await phone();
    const start = (await state(page)).player.position;
    const stick = await centreOf(page, 'singleJoystick');
    const lift = await gesture(page, [line(stick, { x: stick.x, y: stick.y - 45 }, 5)]);
    // In real time, however slowly the machine draws: a unit's walk, then let go.
    const gone = (s) => Math.hypot(s.player.position[0] - start[0], s.player.position[2] - start[2]);
    await until(page, 'the bear walks a unit', (s) => s.player.isWalking && gone(s) > 1, 15);
    await lift();
    await until(page, 'the bear stops once the finger lifts', (s) => !s.player.isWalking);
    const view = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
    assert.deepEqual(view, [0, 0, 1]);
    await context.close();
  });

  test('one finger drags the camera round and two pinch its distance', async () => {
    const { context, page } = await phone();
    const before = (await state(page)).camera;
    const open = { x: LANDSCAPE.width * 0.5, y: LANDSCAPE.height * 0.35 };
    let lift = await gesture(page, [line(open, { x: open.x + 150, y: open.y }, 6)]);
    await lift();
    const dragged = await until(page, 'the orbit turns', (s) => Math.abs(s.camera.heading - before.heading) > 5);
    // Two fingers closing in: the view comes nearer or goes farther, either way it changes.
    const left = line({ x: open.x - 150, y: open.y }, { x: open.x - 40, y: open.y }, 6);
    const right = line({ x: open.x + 150, y: open.y }, { x: open.x + 40, y: open.y }, 6);
    lift = await gesture(page, [left, right]);
    await lift();
    const pinched = await until(page, 'the pinch changes the distance',
      (s) => Math.abs(s.camera.distance - dragged.camera.distance) > 0.5);
    assert.notEqual(pinched.camera.distance, before.distance);
    await context.close();
  });

  test('biting a wolf to death with the button counts the kill, and closing the tab keeps it', async () => {
    const { context, page } = await phone();
    // The spawn point near the start fills with a random kind: start again
    // until it holds a fighter that stands its ground.
    let wolf;
    for (let tries = 0; !wolf && tries < 20; ++tries) {
      await ask(page, 'restart');
      await ask(page, 'advance 5');
      wolf = (await state(page)).animals.find((a) => ['Wolf', 'Cougar', 'Boar'].includes(a.kind) && !a.dead);
    }
    assert.ok(wolf, 'a wolf (or another fighter) in the world');
    // The bite button opens at level 10; a bear of level 1 has it opened here
    // so that it stands where the console's own fight tests stand.
    await ask(page, 'call SimManager.UnlockAttack2');
    const name = '"' + wolf.name + '/';
    await ask(page, 'set ' + name + 'EnemyIdleBehavior.normalSpeed" 0');
    await ask(page, 'set ' + name + 'EnemyAggressiveScript.movementSpeed" 0');
    const bite = await centreOf(page, 'attack2Button');
    // The first bite starts the fight (which gives the animal its fighting
    // health); one point of health left, the next bite kills. The game runs
    // on between two calls from here and the animal drifts, so the bear
    // stands behind it afresh before each bite.
    let dead = false, last, weakened = false;
    for (let tries = 0; !dead && tries < 8; ++tries) {
      if (!weakened && last && last.behaviour === 'fighting') {
        await ask(page, 'set ' + name + 'EnemyAggressiveScript.curHealth" 1');
        weakened = true;
      }
      await page.evaluate((animal) => {
        const s = JSON.parse(window.bearsim.command('state'));
        const [x, y, z] = s.animals.find((a) => a.name === animal).position;
        window.bearsim.command(`teleport ${x} ${y} ${z - 1.9} 0`);
      }, wolf.name);
      await page.touchscreen.tap(bite.x, bite.y);
      await page.waitForTimeout(400);
      last = (await state(page)).animals.find((a) => a.name === wolf.name);
      dead = last.dead;
    }
    assert.ok(dead, 'the bite killed ' + wolf.name + ': ' + JSON.stringify(last));
    // Closed at once, as a player would, then opened again.
    await page.close();
    const again = await open(context);
    const saved = (await ask(again, 'store')).value;
    assert.equal(saved.DinosDefeated, 1);
    assert.ok(saved.curExperience > 0, 'the kill gave experience');
    await again.reload();
    await again.evaluate(() => window.bearsim.ready);
    assert.equal((await state(again)).experience, saved.curExperience);
    assert.equal((await ask(again, 'store')).value.DinosDefeated, 1);
    await context.close();
  });

  test('a damaged stored value is kept aside and named, and the rest of the progress loads', async () => {
    const context = await browser.newContext({ viewport: LANDSCAPE, hasTouch: true, isMobile: true });
    await context.addInitScript(() => {
      if (sessionStorage.getItem('planted')) return;  // only before the first load
      sessionStorage.setItem('planted', '1');
      localStorage.setItem('bearsim/curLevel', '12');
      localStorage.setItem('bearsim/DinosDefeated', '3 wolves');
    });
    const page = await open(context);
    assert.equal((await state(page)).level, 12);
    const saved = (await ask(page, 'store')).value;
    assert.equal(saved.DinosDefeated, undefined);
    assert.equal(await page.evaluate(() => localStorage.getItem('bearsim-damaged/DinosDefeated')), '3 wolves');
    const said = await page.evaluate(() => window.bearsim.messages.map((m) => m.line).join('\n'));
    assert.match(said, /'DinosDefeated' is damaged/);
    assert.equal(await page.evaluate(() => window.bearsim.command('# a comment')), null);
    await context.close();
  });

  test('turning the phone upright refits the canvas and the HUD', async () => {
    const { context, page } = await phone();
    await page.setViewportSize(PORTRAIT);
    await page.waitForFunction(([w, h]) => canvas.width === w && canvas.height === h, [PORTRAIT.width * 2, PORTRAIT.height * 2]);
    const t = (await state(page)).time;
    await until(page, 'frames go on after the turn', (s) => s.time > t + 0.2);
    // The HUD keeps its proportions: the reference canvas's width fits the narrow side.
    const bite = await page.evaluate(() => window.bearsim.widgetRect('attackButton'));
    assert.ok(bite.right <= PORTRAIT.width && bite.left >= 0, JSON.stringify(bite));
    const side = bite.right - bite.left;
    assert.ok(Math.abs(side - bite.bottom + bite.top) < 1, 'the button stays square');
    // Still reachable by a finger in the new layout: the stick walks the bear.
    const stick = await centreOf(page, 'singleJoystick');
    const lift = await gesture(page, [line(stick, { x: stick.x, y: stick.y - 20 }, 4)]);
    await until(page, 'the bear walks', (s) => s.player.isWalking);
    await lift();
    assert.ok(await screenshotColours(page, 'portrait.png') > 40);
    await context.close();
  });

  test('without WebGL 2 the page says so instead of loading', async () => {
    const context = await browser.newContext({ viewport: LANDSCAPE, hasTouch: true, isMobile: true });
    await context.addInitScript(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    const page = await context.newPage();
    const fetched = [];
    page.on('request', (r) => fetched.push(r.url()));
    await page.goto(baseUrl);
    await page.waitForFunction(() => !document.getElementById('message').hidden);
    assert.match(await page.textContent('#message'), /needs WebGL 2/);
    assert.ok(!fetched.some((u) => u.endsWith('.wasm')), 'the wasm is not fetched for nothing');
    await context.close();
  });
});
