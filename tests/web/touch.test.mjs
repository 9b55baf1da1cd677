// The page behaves like an app under the finger: a drag throws the virus and neither scrolls nor
// zooms the page, and a phone turned sideways is asked to turn back.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { assertMenuDrawn, dragFromCentre, openPhonePage, pageUrl, phone, servedBrowser, sleep, unexpectedMessages, waitForFirstFrame } from './harness.mjs';

// What reaches the page after the game has seen it: each touch event with whether it was cancelled,
// and the mouse events a browser makes up from touches that nobody cancelled.
function watchInput() {
  window.gfInput = { touches: [], mice: 0, scrolls: 0 };
  for (const type of ['touchstart', 'touchmove', 'touchend']) {
    window.addEventListener(type, (e) => {
      window.gfInput.touches.push({ type, cancelled: e.defaultPrevented, onCanvas: e.target.id === 'canvas' });
    });
  }
  for (const type of ['mousedown', 'mouseup', 'click']) window.addEventListener(type, () => ++window.gfInput.mice);
  window.addEventListener('scroll', () => ++window.gfInput.scrolls, true);
}

const viewState = (page) => page.evaluate(() => ({
  scrollX, scrollY, scale: visualViewport.scale, offsetTop: visualViewport.offsetTop,
  offsetLeft: visualViewport.offsetLeft, width: visualViewport.width,
}));

describe('the page under the finger', { timeout: 60000 }, () => {
  const served = servedBrowser();

  test('a drag throws without scrolling the page, a tap makes no mouse clicks, a pinch does not zoom',
       { timeout: 30000 }, async () => {
    const opened = await openPhonePage(served.browser);
    const { context, page, events, waitForEvent } = opened;
    await context.addInitScript(watchInput);
    try {
      await page.goto(pageUrl(served.server.url, ['--events', '--fresh', '--scene', 'Joc', '--map', '0', '--level', '1',
                                           '--set', 'Tutorial=int:1']));
      await waitForFirstFrame(page);
      await sleep(500);
      const before = await viewState(page);
      const cdp = await context.newCDPSession(page);
      await dragFromCentre(page, cdp, 0, 500);
      await waitForEvent((e) => e.ev === 'outcome', { what: 'the throw landed' });
      await sleep(300);
      await page.touchscreen.tap(195, 400);  // on the results panel, away from its buttons

      // Two fingers spread apart over the canvas.
      const fingers = (spread) => [{ x: 195 - spread, y: 500, id: 11 }, { x: 195 + spread, y: 500, id: 12 }];
      const pinch = (type, spread) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : fingers(spread),
      });
      await pinch('touchStart', 20);
      for (let i = 1; i <= 10; ++i) {
        await sleep(25);
        await pinch('touchMove', 20 + i * 12);
      }
      await pinch('touchEnd', 0);
      await sleep(500);

      assert.deepEqual(await viewState(page), before, 'the page neither scrolled nor zoomed');
      const input = await page.evaluate(() => window.gfInput);
      const moves = input.touches.filter((t) => t.type === 'touchmove');
      assert.ok(moves.length >= 8, `the moves reached the page (${moves.length})`);
      assert.ok(input.touches.every((t) => t.onCanvas), 'every touch landed on the canvas');
      assert.deepEqual(moves.filter((t) => !t.cancelled), [], 'every touchmove was cancelled');
      assert.deepEqual(input.touches.filter((t) => t.type === 'touchstart' && !t.cancelled), [],
                       'every touchstart was cancelled');
      assert.equal(input.mice, 0, 'no mouse events made up from the touches');
      assert.equal(input.scrolls, 0, 'no scroll event');
      assert.ok(events.some((e) => e.ev === 'launch'), 'the game read the drag');
      assert.deepEqual(unexpectedMessages(opened), [], 'no console error, page error or unexpected warning');
    } finally {
      await context.close();
    }
  });

  test('turned sideways the page asks to be turned upright, and turned back it plays on', { timeout: 30000 },
       async () => {
    const opened = await openPhonePage(served.browser);
    const { context, page } = opened;
    const upright = () => page.evaluate(() => {
      const notice = document.getElementById('upright');
      const covering = document.elementFromPoint(innerWidth / 2, innerHeight / 2)?.closest('#upright') === notice;
      return { shown: getComputedStyle(notice).display !== 'none', covering, text: notice.textContent.trim() };
    });
    const canvasSize = () => page.evaluate(() => [document.getElementById('canvas').width,
                                                  document.getElementById('canvas').height]);
    try {
      await page.goto(pageUrl(served.server.url, ['--fresh']));
      await waitForFirstFrame(page);
      assert.equal((await upright()).shown, false, 'upright: no notice');

      await page.setViewportSize({ width: phone.viewport.height, height: phone.viewport.width });
      await page.waitForFunction(() => getComputedStyle(document.getElementById('upright')).display !== 'none',
                                 null, { timeout: 5000 });
      const sideways = await upright();
      assert.ok(sideways.covering, 'the notice covers the game');
      assert.match(sideways.text, /Turn your phone upright/);
      await page.waitForFunction(() => document.getElementById('canvas').width === 844 * 3, null, { timeout: 5000 });

      await page.setViewportSize(phone.viewport);
      await page.waitForFunction(() => getComputedStyle(document.getElementById('upright')).display === 'none',
                                 null, { timeout: 5000 });
      await page.waitForFunction(() => document.getElementById('canvas').height === 844 * 3, null, { timeout: 5000 });
      assert.deepEqual(await canvasSize(), [390 * 3, 844 * 3], 'the canvas follows the page back');
      await sleep(500);
      await assertMenuDrawn(page);
      assert.deepEqual(unexpectedMessages(opened), [], 'no console error, page error or unexpected warning');
    } finally {
      await context.close();
    }
  });
});
