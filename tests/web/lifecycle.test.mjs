// Leaving the game for another app: while the page is hidden the game stands still, and the
// saved progress is already in the browser's storage when it goes.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { dragFromCentre, openPhonePage, pageUrl, servedBrowser, sleep, unexpectedMessages, waitForFirstFrame } from './harness.mjs';

const hiddenSeconds = 3;

// Headless Chromium keeps every tab visible, so the page is told it is hidden the way a phone
// tells it: document.hidden and visibilityState turn, and 'visibilitychange' fires. gfHideOn
// hides it right after the frame that prints a matching event line, so the virus is caught in
// flight. The browser's own frames keep coming meanwhile (counted in gfFrames), so whatever stands
// still stands still because the game holds it.
function pageHooks() {
  window.gfFrames = 0;
  const count = () => { ++window.gfFrames; requestAnimationFrame(count); };
  requestAnimationFrame(count);
  window.gfHide = () => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
    const stored = {};
    for (let i = 0; i < localStorage.length; ++i) {
      stored[localStorage.key(i)] = localStorage.getItem(localStorage.key(i));
    }
    window.gfHidden = { frames: window.gfFrames, printed: window.gfPrinted.length, stored };
    return stored;
  };
  window.gfShow = () => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
    return { framesWhileHidden: window.gfFrames - window.gfHidden.frames, visibility: document.visibilityState };
  };
  window.gfPrinted = [];
  const log = console.log.bind(console);
  console.log = (...words) => {
    log(...words);
    if (String(words[0]).startsWith('{"t":')) window.gfPrinted.push(JSON.parse(words[0]).ev);
    if (window.gfHideOn && String(words[0]).includes(window.gfHideOn)) {
      window.gfHideOn = null;
      setTimeout(window.gfHide, 0);
    }
  };
}

describe('the page hidden and shown again', { timeout: 60000 }, () => {
  const served = servedBrowser();

  test('the game does not run while hidden, and its progress is stored when it hides', { timeout: 45000 }, async () => {
    const opened = await openPhonePage(served.browser);
    const { context, page, events, waitForEvent } = opened;
    await context.addInitScript(pageHooks);
    try {
      await page.goto(pageUrl(served.server.url, ['--events', '--scene', 'Joc', '--map', '0', '--level', '1', '--set',
                                           'Tutorial=int:1']));
      await waitForFirstFrame(page);
      await sleep(500);
      await page.evaluate(() => { window.gfHideOn = '"ev":"launch"'; });
      const cdp = await context.newCDPSession(page);
      await dragFromCentre(page, cdp, 0, 500);
      const launch = await waitForEvent((e) => e.ev === 'launch', { what: 'the throw' });
      await page.waitForFunction(() => window.gfHidden !== undefined, null, { timeout: 5000, polling: 20 });
      const atHide = await page.evaluate(() => window.gfHidden);
      assert.equal(atHide.stored['germflick/Level'], 'i:1', 'progress written before is stored at the hide');
      assert.equal(atHide.stored['germflick/Tutorial'], 'i:1');
      const beforeHide = await page.evaluate(() => window.gfPrinted.slice(0, window.gfHidden.printed));
      assert.ok(!beforeHide.includes('land'), 'hidden in flight, before the landing');

      await sleep(hiddenSeconds * 1000);
      assert.deepEqual(await page.evaluate(() => window.gfPrinted.slice(window.gfHidden.printed)), [],
                       'nothing happens in the game while the page is hidden');
      const fromLaunch = events.indexOf(launch) + 1;
      const shown = await page.evaluate(() => window.gfShow());
      assert.equal(shown.visibility, 'visible');
      assert.ok(shown.framesWhileHidden > 10, `the browser kept calling frames (${shown.framesWhileHidden})`);

      const outcome = await waitForEvent((e) => e.ev === 'outcome', { from: fromLaunch, ms: 10000,
                                                                      what: 'the landing once shown' });
      assert.equal(outcome.kind, 'won', 'the flight goes on where it stopped');
      const gameSeconds = outcome.t - launch.t;
      const realSeconds = (outcome.at - launch.at) / 1000;
      assert.ok(realSeconds >= hiddenSeconds, `${realSeconds} s passed in the real world`);
      assert.ok(gameSeconds > 0 && gameSeconds < realSeconds - hiddenSeconds + 0.5,
                `the hidden seconds never reached the game (${gameSeconds.toFixed(2)} s of game time ` +
                `for ${realSeconds.toFixed(2)} s)`);
      assert.ok(outcome.seconds < hiddenSeconds, `the countdown did not run while hidden (${outcome.seconds} s)`);

      await waitForEvent((e) => e.ev === 'key' && e.key === 'lvlBus' && e.value === 1, { from: fromLaunch,
                                                                                       what: 'the win saved' });
      const stored = await page.evaluate(() => window.gfHide());
      assert.equal(stored['germflick/lvlBus'], 'i:1', 'the win is stored when the page hides');
      await page.evaluate(() => window.gfShow());
      assert.deepEqual(unexpectedMessages(opened), [], 'no console error, page error or unexpected warning');
    } finally {
      await context.close();
    }
  });
});
