// The page opened on a phone as a player opens it: the game starts, draws its title screen, and
// says nothing wrong on the way.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { assertMenuDrawn, openPhonePage, pageUrl, servedBrowser, sleep, unexpectedMessages, waitForFirstFrame } from './harness.mjs';

describe('opening the page', { timeout: 90000 }, () => {
  const served = servedBrowser();

  test('the title screen is drawn, every file arrives, and nothing is reported wrong', { timeout: 30000 }, async () => {
    const opened = await openPhonePage(served.browser);
    const { context, page } = opened;
    const failed = [];
    context.on('requestfailed', (r) => failed.push(`${r.url()}: ${r.failure()?.errorText}`));
    context.on('response', (r) => { if (r.status() >= 400) failed.push(`${r.url()}: ${r.status()}`); });
    try {
      await page.goto(served.server.url);
      await waitForFirstFrame(page);
      await sleep(1500);  // a few more frames, and the offline cache filled
      await assertMenuDrawn(page);
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('upright')).display), 'none',
                   'no "turn your phone" notice in portrait');
      assert.equal(await page.evaluate(async () => {
        const late = new Promise((ok) => setTimeout(ok, 5000));
        const registration = await Promise.race([navigator.serviceWorker.ready, late]);
        return registration?.active?.scriptURL.endsWith('/sw.js') ?? false;
      }), true, 'the offline cache is set up');
      assert.deepEqual(failed, [], 'every request succeeded');
      assert.deepEqual(unexpectedMessages(opened), [], 'no console error, page error or unexpected warning');
    } finally {
      await context.close();
    }
  });

  test('after one visit the game starts again with the network gone', { timeout: 30000 }, async () => {
    const opened = await openPhonePage(served.browser);
    const { context, page } = opened;
    try {
      await page.goto(served.server.url);
      await waitForFirstFrame(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(async () => {
        const names = await caches.keys();
        for (const name of names) {
          if ((await (await caches.open(name)).keys()).length >= 7) return true;
        }
        return false;
      }, null, { polling: 200, timeout: 10000 });
      await context.setOffline(true);
      await page.reload();
      await waitForFirstFrame(page);
      await sleep(500);
      await assertMenuDrawn(page);
      assert.deepEqual(unexpectedMessages(opened), [], 'no console error, page error or unexpected warning');
    } finally {
      await context.close();
    }
  });

  test('the window\'s options work on the page: a pretended notch starts the game', { timeout: 30000 }, async () => {
    const opened = await openPhonePage(served.browser);
    const { context, page } = opened;
    try {
      await page.goto(pageUrl(served.server.url, ['--fresh', '--safe-area', '150,100,0,0']));
      await waitForFirstFrame(page);
      assert.equal(await page.evaluate(() => document.getElementById('problem').classList.contains('hidden')), true);
      assert.deepEqual(unexpectedMessages(opened), [], 'no console error, page error or unexpected warning');
    } finally {
      await context.close();
    }
  });

  // A page that cannot start the game says why on the page instead of loading forever.
  for (const [what, words, extra, reason] of [
    ['an option the game does not know', ['--nonsense'], {}, /unknown option "--nonsense"/],
    ['a script that is not there', ['--fresh'], { script: 'missing.txt' }, /missing\.txt: 404/],
  ]) {
    test(`${what} is shown on the page`, { timeout: 30000 }, async () => {
      const { context, page } = await openPhonePage(served.browser);
      try {
        await page.goto(pageUrl(served.server.url, words, extra));
        await page.waitForFunction(() => !document.getElementById('problem').classList.contains('hidden'), null,
                                   { polling: 100, timeout: 20000 });
        assert.match(await page.textContent('#problemText'), reason);
        assert.equal(await page.evaluate(() => document.getElementById('loading').classList.contains('hidden')), true,
                     'the loading screen makes way for the reason');
      } finally {
        await context.close();
      }
    });
  }
});
