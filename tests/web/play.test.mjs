// A first game on a phone, by touch alone: Play on the title screen, Tutorial on the map screen,
// the tutorial's clips tapped through, and one upward flick that lands on the room's passenger.
// And the same flick from a script named in the page's address, played at a fixed frame step.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { dragFromCentre, openPhonePage, pageUrl, rectShot, screenOf, servedBrowser, sleep, tapWidget, unexpectedMessages, waitForFirstFrame } from './harness.mjs';
import { litShare } from './png.mjs';

// Where the clips' way forward stands: Next after each clip but the last, Play! after it.
const clipButton = { x: 600, y: 340, w: 400, h: 200, anchor: 'bottom' };
const clips = 4;

describe('the tutorial played by touch', { timeout: 120000 }, () => {
  const served = servedBrowser();

  test('taps lead from the title screen into the tutorial, and a flick wins it', { timeout: 100000 }, async () => {
    const opened = await openPhonePage(served.browser);
    const { context, page, events, waitForEvent } = opened;
    const key = (name, value) => (e) => e.ev === 'key' && e.key === name && (value === undefined || e.value === value);
    try {
      await page.goto(pageUrl(served.server.url, ['--events', '--fresh']));
      await waitForFirstFrame(page);
      await waitForEvent((e) => e.ev === 'scene' && e.name === 'Menu', { what: 'the menu scene' });

      await tapWidget(page, 'butonPlay');
      await waitForEvent(key('Bicho'), { what: 'the skin saved by Play' });
      await tapWidget(page, 'butonTutorial');
      await waitForEvent(key('Tutorial', 0), { what: 'the tutorial chosen' });
      await waitForEvent(key('Mapa', 0), { what: 'the tutorial room chosen' });
      const scene = await waitForEvent((e) => e.ev === 'scene' && e.name === 'Joc', { what: 'the game scene' });

      // Each clip offers Next when it has played; the last offers Play! in the same place.
      const screen = await screenOf(page);
      let presses = 0;
      const deadline = Date.now() + 60000;
      while (presses < clips) {
        assert.ok(Date.now() < deadline, `the clips end within a minute (${presses} presses)`);
        if (litShare(await rectShot(page, clipButton, screen)) > 0.5) {
          const last = presses === clips - 1;
          await tapWidget(page, last ? 'endVidio' : 'nextVideo');
          ++presses;
          if (last) break;  // the level opens behind it (told by the key below)
          // The press takes Next away while the next clip plays.
          const pressed = Date.now();
          while (litShare(await rectShot(page, clipButton, screen)) > 0.5) {
            assert.ok(Date.now() - pressed < 5000, `Next press ${presses} is taken`);
          }
        }
        await sleep(150);
      }
      const aimOpens = await waitForEvent(key('Tutorial', 1), { from: events.indexOf(scene), what: 'Play! pressed' });

      await sleep(2000);  // aiming opens a second after Play!
      const cdp = await context.newCDPSession(page);
      await dragFromCentre(page, cdp, 0, 500);
      const from = events.indexOf(aimOpens);
      const outcome = await waitForEvent((e) => e.ev === 'outcome', { from, ms: 15000, what: 'the outcome' });
      const launch = events.slice(from).find((e) => e.ev === 'launch');
      assert.ok(launch, 'the flick threw the virus');
      assert.ok(launch.Y > 0, `upward (${JSON.stringify(launch)})`);
      const land = events.slice(from).find((e) => e.ev === 'land');
      assert.equal(land?.counted, true, `it landed on the passenger (${JSON.stringify(land)})`);
      assert.equal(outcome.kind, 'won');
      assert.equal(outcome.infected, 1);
      assert.ok(events.slice(from).some(key('lvlBus', 1)), 'winning the tutorial opens the bus');
      assert.deepEqual(unexpectedMessages(opened), [], 'no console error, page error or unexpected warning');
    } finally {
      await context.close();
    }
  });

  test('a script named in the address plays the tutorial at a fixed step and ends the run', { timeout: 40000 },
       async () => {
    // The offline cache stays out of it, so that the script is fetched from here.
    const opened = await openPhonePage(served.browser, { serviceWorkers: 'block' });
    const { context, page, events, waitForEvent } = opened;
    await context.route('**/tutorial-flick.txt', (route) => route.fulfill({
      contentType: 'text/plain', body: '# one flick up\ndrag 0 500\nuntil outcome 10\nwait 0.5\n',
    }));
    try {
      await page.goto(pageUrl(served.server.url, ['--events', '--fresh', '--scene', 'Joc', '--map', '0', '--level', '1',
                                           '--set', 'Tutorial=int:1'], { script: 'tutorial-flick.txt' }));
      await waitForFirstFrame(page);
      const summary = await waitForEvent((e) => e.ev === 'summary', { what: 'the end of the run' });
      const launch = events.find((e) => e.ev === 'launch');
      assert.ok(launch, 'the scripted drag threw the virus');
      const outcome = events.find((e) => e.ev === 'outcome');
      assert.equal(outcome?.kind, 'won');
      assert.ok(events.some((e) => e.ev === 'key' && e.key === 'lvlBus' && e.value === 1));
      for (const e of events) {
        assert.ok(Math.abs(e.t - e.frame / 60) < 1e-3, `a 60th of a second a frame: ${JSON.stringify(e)}`);
      }
      assert.equal(summary.frame, outcome.frame + 30, 'the run ends when the script does');
      assert.equal(summary.texts?.infectados, '1/1');
      await sleep(500);
      assert.equal(events.at(-1), summary, 'nothing after the summary');
      assert.deepEqual(unexpectedMessages(opened).filter((m) => !/Service Worker registration blocked/.test(m)), [],
                       'no console error, page error or unexpected warning');
    } finally {
      await context.close();
    }
  });
});
