// Saved progress in the browser's storage: a win is still there when the page is opened again,
// and a damaged item is set aside without costing the rest.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { assertMenuDrawn, dragFromCentre, openPhonePage, pageUrl, servedBrowser, sleep, storedItems, tapWidget, unexpectedMessages, waitForFirstFrame } from './harness.mjs';

const mapaKey = (e) => e.ev === 'key' && e.key === 'Mapa';

/// From the title screen, Play then the bus; then Tutorial, whose press writes Mapa 0. The first
/// Mapa written tells whether the bus opened (1) or was refused (the tutorial's 0).
async function tryTheBus({ page, events, waitForEvent }) {
  const from = events.length;
  await tapWidget(page, 'butonPlay');
  await waitForEvent((e) => e.ev === 'key' && e.key === 'Bicho', { from, what: 'the skin saved by Play' });
  await tapWidget(page, 'butonBus');
  await sleep(300);
  await tapWidget(page, 'butonTutorial');
  return (await waitForEvent(mapaKey, { from, what: 'a map chosen' })).value;
}

describe('saved progress', { timeout: 90000 }, () => {
  const served = servedBrowser();

  test('winning the tutorial opens the bus, still open when the page is opened again', { timeout: 40000 }, async () => {
    const opened = await openPhonePage(served.browser);
    const { context, page, events, waitForEvent } = opened;
    try {
      await page.goto(pageUrl(served.server.url, ['--events']));
      await waitForFirstFrame(page);
      assert.equal(await tryTheBus(opened), 0, 'a new player cannot open the bus');
      assert.equal((await storedItems(page))['germflick/lvlBus'], undefined);

      await page.goto(pageUrl(served.server.url, ['--events', '--scene', 'Joc', '--map', '0', '--level', '1', '--set',
                                           'Tutorial=int:1']));
      await waitForFirstFrame(page);
      const from = events.length;
      await sleep(500);
      const cdp = await context.newCDPSession(page);
      await dragFromCentre(page, cdp, 0, 500);
      const outcome = await waitForEvent((e) => e.ev === 'outcome', { from, ms: 15000, what: 'the outcome' });
      assert.equal(outcome.kind, 'won');
      await waitForEvent((e) => e.ev === 'key' && e.key === 'lvlBus' && e.value === 1,
                         { from, what: 'the bus opened' });
      assert.equal((await storedItems(page))['germflick/lvlBus'], 'i:1', 'the win is in the browser storage');

      await page.goto(pageUrl(served.server.url, ['--events']));
      await waitForFirstFrame(page);
      assert.equal(await tryTheBus(opened), 1, 'the bus opens after the page is opened again');
      assert.deepEqual(unexpectedMessages(opened), [], 'no console error, page error or unexpected warning');
    } finally {
      await context.close();
    }
  });

  test('a damaged item is reported once and kept aside; the game starts with the rest', { timeout: 40000 },
       async () => {
    const opened = await openPhonePage(served.browser);
    const { context, page, events, consoleLines } = opened;
    // Before the page's first start only: reloads keep what the game made of it.
    await context.addInitScript(() => {
      if (sessionStorage.getItem('seeded')) return;
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('germflick/TotalEstrellas', 'garbage');
      localStorage.setItem('germflick/lvlBus', 'i:1');
    });
    const mentions = (text) => text.includes('TotalEstrellas');
    try {
      await page.goto(pageUrl(served.server.url, ['--events']));
      await waitForFirstFrame(page);
      await sleep(500);
      await assertMenuDrawn(page);
      const warnings = consoleLines.filter((m) => m.type === 'warning' && m.text.startsWith('germflick:'));
      assert.equal(warnings.length, 1, 'one line on the console: ' + JSON.stringify(warnings));
      assert.ok(mentions(warnings[0].text), warnings[0].text);
      const logs = events.filter((e) => e.ev === 'log' && mentions(e.line));
      assert.equal(logs.length, 1, 'one log event in the stream');
      const stored = await storedItems(page);
      assert.equal(stored['germflick-corrupt/TotalEstrellas'], 'garbage', 'the damaged item is kept aside as it was');
      assert.notEqual(stored['germflick/TotalEstrellas'], 'garbage');
      assert.equal(await tryTheBus(opened), 1, 'the other progress is kept: the bus is open');
      assert.deepEqual(unexpectedMessages(opened).filter((m) => !mentions(m)), [],
                       'nothing else is reported wrong');

      const before = consoleLines.length;
      await page.goto(pageUrl(served.server.url, ['--events']));
      await waitForFirstFrame(page);
      await sleep(500);
      assert.deepEqual(consoleLines.slice(before).filter((m) => m.text.includes('germflick:')), [],
                       'the next start finds nothing to report');
      assert.equal((await storedItems(page))['germflick-corrupt/TotalEstrellas'], 'garbage');
    } finally {
      await context.close();
    }
  });
});
