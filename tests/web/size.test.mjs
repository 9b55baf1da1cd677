// How heavy the page is for a phone, and how long it takes to show its title screen.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { brotliDecompressSync } from 'node:zlib';
import { openPhonePage, servedBrowser, waitForFirstFrame, webDir } from './harness.mjs';
import { measure, pageFiles, readPair, sizeLine } from './size.mjs';

describe('the weight of the page', { timeout: 60000 }, () => {
  test('its Brotli files hold the page as built and stay under a megabyte', () => {
    const size = measure(webDir);
    console.log(sizeLine(size));
    for (const name of pageFiles) {
      const { plain, brotli } = readPair(name, webDir);
      assert.ok(brotliDecompressSync(brotli).equals(plain), `${name}.br is ${name}, compressed`);
    }
    assert.ok(size.total <= 1000000, `${size.total} bytes of Brotli, at most 1,000,000`);
  });

  describe('in the browser', () => {
    const served = servedBrowser();

    test('a first visit downloads the Brotli files and draws the title screen', { timeout: 30000 }, async () => {
      const { context, page } = await openPhonePage(served.browser);
      // The moment the loading screen goes, which the first drawn frame does.
      await context.addInitScript(() => {
        new MutationObserver(() => {
          if (window.gfFirstFrameAt === undefined && document.getElementById('loading')?.classList.contains('hidden')) {
            window.gfFirstFrameAt = performance.now();
          }
        }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['class'] });
      });
      try {
        await page.goto(served.server.url);
        await waitForFirstFrame(page);
        const timing = await page.evaluate(() => {
          const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
          return {
            firstFrame: window.gfFirstFrameAt,
            domReady: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
            downloads: entries.map((e) => ({ name: new URL(e.name).pathname.slice(1) || 'index.html',
                                             encoded: e.encodedBodySize, decoded: e.decodedBodySize })),
          };
        });
        const sizes = Object.fromEntries(measure(webDir).files.map((f) => [f.name, f]));
        for (const name of ['index.html', 'page.js', 'germflick.js', 'germflick.wasm']) {
          const got = timing.downloads.find((d) => d.name === name);
          assert.ok(got, `${name} was downloaded`);
          assert.equal(got.encoded, sizes[name].brotliBytes, `${name} came as its Brotli twin`);
          assert.equal(got.decoded, sizes[name].bytes, `${name} arrived whole`);
        }
        assert.ok(timing.firstFrame > 0, 'the loading screen went away');
        console.log(`first menu frame: ${Math.round(timing.firstFrame)} ms after the page was asked for ` +
                    `(document ready at ${Math.round(timing.domReady)} ms; headless Chromium, software WebGL)`);
      } finally {
        await context.close();
      }
    });
  });
});
