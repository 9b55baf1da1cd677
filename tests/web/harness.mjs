// What the browser tests share: the page's own server on a free local port, a headless Chromium
// posing as a phone, the game's event stream read from the console, and touches aimed at widgets
// by their place on the 1080×1920 reference canvas.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { constants } from 'node:os';
import { dirname, resolve } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from './node_modules/playwright-core/index.mjs';
import { colourCounts, decodePng, pixelAt } from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repoRoot = resolve(here, '../..');
export const webDir = resolve(process.env.GF_WEB_DIR ?? resolve(here, '../../build/web'));

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                      '--disable-component-update', '--no-first-run', '--disable-sync'];

/// Reference rects {x, y, w, h} (y from the bottom) of the widgets the tests press, with their anchor.
export const widgets = {
  butonPlay: { x: 240, y: 180, w: 600, h: 260, anchor: 'bottom' },
  butonTutorial: { x: 140, y: 230, w: 380, h: 220, anchor: 'bottom' },
  butonBus: { x: 140, y: 1240, w: 800, h: 320, anchor: 'centre' },
  nextVideo: { x: 600, y: 340, w: 400, h: 200, anchor: 'bottom' },
  endVidio: { x: 600, y: 340, w: 400, h: 200, anchor: 'bottom' },
};

function freePort() {
  return new Promise((ok, fail) => {
    const probe = createServer();
    probe.unref();
    probe.on('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => ok(port));
    });
  });
}

function startServerOn(port) {
  const child = spawn(process.execPath, [resolve(repoRoot, 'tools/web/serve.mjs'), webDir, '--port', String(port),
                                         '--host', '127.0.0.1'], { stdio: ['ignore', 'pipe', 'pipe'] });
  let said = '';
  return new Promise((ok, fail) => {
    const timer = setTimeout(() => { child.kill(); fail(new Error('the server did not start: ' + said)); }, 10000);
    child.stdout.on('data', (chunk) => {
      said += chunk;
      if (said.includes('serving')) { clearTimeout(timer); ok(child); }
    });
    child.stderr.on('data', (chunk) => { said += chunk; });
    child.on('exit', (code) => { clearTimeout(timer); fail(new Error(`the server exited (${code}): ${said}`)); });
  });
}

/// The real server (tools/web/serve.mjs) on a free port of 127.0.0.1; stop() ends it.
export async function startServer() {
  let lastError;
  for (let attempt = 0; attempt < 5; ++attempt) {
    const port = await freePort();
    try {
      const child = await startServerOn(port);
      child.removeAllListeners('exit');
      // The server never outlives the tests, even when they are stopped by a signal.
      const kill = () => child.kill();
      process.once('exit', kill);
      for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
        process.once(signal, () => { kill(); process.exit(128 + constants.signals[signal]); });
      }
      return {
        url: `http://127.0.0.1:${port}/`,
        stop: () => new Promise((ok) => {
          if (child.exitCode !== null || child.signalCode !== null) return ok();
          child.once('exit', () => ok());
          child.kill();
        }),
      };
    } catch (e) {
      lastError = e;  // the port was taken meanwhile: another one
    }
  }
  throw lastError;
}

export function launchBrowser() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs, timeout: 30000 });
}

/// The server and the browser that a group of tests shares: started before its first test,
/// stopped after its last. Read `served.server` and `served.browser` inside the tests.
export function servedBrowser() {
  const served = {};
  before(async () => {
    served.server = await startServer();
    served.browser = await launchBrowser();
  });
  after(async () => {
    await served.browser?.close();
    await served.server?.stop();
  });
  return served;
}

/// One page of a phone-sized context, with everything it says on the console and every page error
/// kept; `events` are the game's event stream (lines of JSON on the console), each with the Node
/// time it arrived (`at`, ms).
export async function openPhonePage(browser, contextOptions = {}) {
  const context = await browser.newContext({ ...phone, ...contextOptions });
  context.setDefaultTimeout(20000);
  const page = await context.newPage();
  const watch = watchPage(page);
  return { context, page, ...watch };
}

export function watchPage(page) {
  const consoleLines = [];
  const pageErrors = [];
  const events = [];
  const waiters = [];
  page.on('console', (message) => {
    const text = message.text();
    consoleLines.push({ type: message.type(), text });
    if (text.startsWith('{"t":')) {
      try {
        const event = JSON.parse(text);
        event.at = Date.now();
        events.push(event);
        for (const w of [...waiters]) w(event);
      } catch {}
    }
  });
  page.on('pageerror', (error) => pageErrors.push(String(error)));

  /// The first event at or after index `from` that `match` accepts, waited for up to `ms`.
  function waitForEvent(match, { from = 0, ms = 20000, what = 'an event' } = {}) {
    const seen = events.slice(from).find(match);
    if (seen) return Promise.resolve(seen);
    return new Promise((ok, fail) => {
      const waiter = (event) => {
        if (events.indexOf(event) < from || !match(event)) return;
        clearTimeout(timer);
        waiters.splice(waiters.indexOf(waiter), 1);
        ok(event);
      };
      const timer = setTimeout(() => {
        waiters.splice(waiters.indexOf(waiter), 1);
        fail(new Error(`no ${what} within ${ms} ms; the stream so far:\n` +
                       events.map((e) => JSON.stringify(e)).join('\n')));
      }, ms);
      waiters.push(waiter);
    });
  }
  return { consoleLines, pageErrors, events, waitForEvent };
}

/// Waits until the page has drawn its first frame (the loading screen gone) or says why not.
export async function waitForFirstFrame(page, ms = 30000) {
  await page.waitForFunction(() => {
    const problem = document.getElementById('problem');
    if (problem && !problem.classList.contains('hidden')) return true;
    return document.getElementById('loading').classList.contains('hidden');
  }, null, { timeout: ms, polling: 50 });
  const problem = await page.evaluate(() => {
    const box = document.getElementById('problem');
    return box.classList.contains('hidden') ? null : box.textContent;
  });
  if (problem) throw new Error('the page shows a problem: ' + problem.trim());
}

/// The page's address with the program's command line words and other options.
export function pageUrl(base, words = [], extra = {}) {
  const query = new URLSearchParams();
  for (const w of words) query.append('arg', w);
  for (const [k, v] of Object.entries(extra)) query.append(k, v);
  const q = query.toString();
  return q ? `${base}?${q}` : base;
}

/// The canvas in device pixels and the reference scale, as the game lays its widgets out.
export async function screenOf(page) {
  const { width, height, dsf } = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, dsf: window.devicePixelRatio };
  });
  return { W: width, H: height, dsf, s: Math.min(width / 1080, height / 1920) };
}

/// A reference point (y from the bottom) of a widget anchored `anchor`, as a CSS point of the page.
export function cssPoint(screen, refX, refY, anchor) {
  const { W, H, dsf, s } = screen;
  const offsetX = (W - 1080 * s) / 2;
  const offsetY = anchor === 'bottom' ? 0 : anchor === 'top' ? H - 1920 * s : (H - 1920 * s) / 2;
  const deviceX = offsetX + refX * s;
  const deviceYFromBottom = offsetY + refY * s;
  return { x: deviceX / dsf, y: (H - deviceYFromBottom) / dsf };
}

export function widgetCentre(screen, name) {
  const r = widgets[name];
  return cssPoint(screen, r.x + r.w / 2, r.y + r.h / 2, r.anchor);
}

/// A real tap on the middle of a widget.
export async function tapWidget(page, name) {
  const at = widgetCentre(await screenOf(page), name);
  await page.touchscreen.tap(at.x, at.y);
}

/// A real one-finger drag from the middle of the screen by (dx, dy) reference pixels (dy upward),
/// over about `seconds`, lifted at the end.
export async function dragFromCentre(page, cdp, dx, dy, { seconds = 0.25, steps = 8 } = {}) {
  const screen = await screenOf(page);
  const start = { x: screen.W / 2 / screen.dsf, y: screen.H / 2 / screen.dsf };
  const end = { x: start.x + dx * screen.s / screen.dsf, y: start.y - dy * screen.s / screen.dsf };
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
  await touch('touchStart', start);
  for (let i = 1; i <= steps; ++i) {
    await new Promise((ok) => setTimeout(ok, (seconds * 1000) / steps));
    const f = i / steps;
    await touch('touchMove', { x: start.x + (end.x - start.x) * f, y: start.y + (end.y - start.y) * f });
  }
  await touch('touchEnd', end);
  return { start, end };
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

/// The items of the page's localStorage under `prefix`.
export function storedItems(page, prefix = 'germflick') {
  return page.evaluate((p) => {
    const out = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const k = localStorage.key(i);
      if (k.startsWith(p)) out[k] = localStorage.getItem(k);
    }
    return out;
  }, prefix);
}

/// A screenshot of a reference rect {x, y, w, h, anchor} (or a widget's, by name), decoded.
export async function rectShot(page, rect, screen) {
  screen ??= await screenOf(page);
  const r = typeof rect === 'string' ? widgets[rect] : rect;
  const topLeft = cssPoint(screen, r.x, r.y + r.h, r.anchor);
  const bottomRight = cssPoint(screen, r.x + r.w, r.y, r.anchor);
  const clip = { x: topLeft.x, y: topLeft.y, width: bottomRight.x - topLeft.x, height: bottomRight.y - topLeft.y };
  return decodePng(await page.screenshot({ clip, scale: 'css' }));
}

/// Console warnings a healthy page may print: the browser keeps sound locked until the first touch.
export const allowedWarnings = [/AudioContext was not allowed to start/i, /AudioContext.*(user gesture|resumed)/i];

/// What the page said that it should not have: console errors, page errors, and warnings outside
/// `allowedWarnings` (the program's own complaints reach the console as warnings).
export function unexpectedMessages({ consoleLines, pageErrors }) {
  const bad = consoleLines.filter((m) => m.type === 'error' ||
                                         (m.type === 'warning' && !allowedWarnings.some((w) => w.test(m.text))));
  return [...bad.map((m) => `${m.type}: ${m.text}`), ...pageErrors.map((e) => 'page error: ' + e)];
}

/// The title screen as drawn: the loading screen gone, a picture of several colours over the whole
/// canvas, and the Play button's green where the layout puts it (anchored to the bottom edge) on
/// the sky of the backdrop.
export async function assertMenuDrawn(page) {
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'none',
               'the loading screen is hidden');
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('problem')).display), 'none',
               'no problem is shown');
  const screen = await screenOf(page);
  const image = decodePng(await page.screenshot());
  assert.equal(image.width, screen.W, 'the canvas fills the page at the device pixel ratio');
  const total = image.width * image.height;
  const colours = colourCounts(image).filter(([, n]) => n >= total * 0.002);
  assert.ok(colours.length >= 5, `several colours are drawn (${colours.length})`);
  assert.ok(colours[0][1] < total * 0.95, 'the screen is not one flat colour');
  const device = (ref, anchor) => {
    const p = cssPoint(screen, ref[0], ref[1], anchor);
    return pixelAt(image, p.x * screen.dsf, p.y * screen.dsf);
  };
  const green = ([r, g, b]) => g > r + 60 && g > b + 60;
  const play = widgets.butonPlay;
  for (const ref of [[play.x + 40, play.y + 40], [play.x + play.w - 40, play.y + play.h - 60]]) {
    const colour = device(ref, 'bottom');
    assert.ok(green(colour), `the Play button is drawn at reference (${ref}): ${colour}`);
  }
  for (const ref of [[540, play.y - 60], [540, play.y + play.h + 80]]) {
    const colour = device(ref, 'bottom');
    assert.ok(!green(colour), `no button green just off the Play button at reference (${ref}): ${colour}`);
  }
}
