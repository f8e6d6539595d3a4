// The page's own screens on a small and a tall phone (360 × 640 and 390 × 844), in headless
// Chromium: a failed download with its Retry, another tab playing, no storage (its notice clear
// of the tutorial's heading and its Play button), a damaged race link, and the save's copy
// controls, each button at least 48 × 48 CSS px and inside the screen, in the page's words.
// Screenshots are left in build-web/screenshots/. Run by scripts/web-test.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { gameOn, launchChromium, openTab, playButton, serve } from './harness.mjs';

const shots = path.join(path.dirname(new URL(import.meta.url).pathname), '../../build-web/screenshots');
// The layout's reference width, and the tutorial's heading there (UI units).
const referenceWidth = 1080;
const heading = { path: 'PlayerInterface/TutorialBackground/Title', width: 900, height: 120 };
const play = { path: playButton, width: 440, height: 160 };

let server, browser;
before(async () => {
  server = await serve();
  browser = await launchChromium();
  fs.mkdirSync(shots, { recursive: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The shown buttons of `selector`'s boxes, each with its text and box in CSS px.
const buttonsOf = (page, selector) =>
  page.$$eval(`${selector} button`, (buttons) =>
    buttons
      .filter((b) => b.getClientRects().length > 0)
      .map((b) => {
        const r = b.getBoundingClientRect();
        return { text: b.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      }),
  );

function assertTargets(buttons, size, what) {
  assert.ok(buttons.length > 0, `${what}: a button shows`);
  for (const b of buttons) {
    const [width, height] = [b.right - b.left, b.bottom - b.top];
    assert.ok(width >= 48 && height >= 48, `${what}: "${b.text}" is ${width} × ${height}`);
    assert.ok(b.left >= 0 && b.top >= 0 && b.right <= size.width && b.bottom <= size.height,
      `${what}: "${b.text}" inside the screen: ${JSON.stringify(b)}`);
  }
}

// Where a control of the game is, as a box in CSS px, from its centre and reference size.
async function boxOf(game, control, size) {
  const at = await (await game.page.waitForFunction((p) => window.lanechase.where(p),
    control.path)).jsonValue();
  const scale = size.width / referenceWidth;
  const [w, h] = [control.width * scale, control.height * scale];
  return { left: at.x - w / 2, top: at.y - h / 2, right: at.x + w / 2, bottom: at.y + h / 2 };
}

const overlap = (a, b) =>
  a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

for (const size of [{ width: 360, height: 640 }, { width: 390, height: 844 }]) {
  const name = `${size.width}x${size.height}`;
  describe(`the page's screens at ${name}`, () => {
    let context;
    const open = async (prepare) => {
      context = await browser.newContext({
        viewport: size, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
      });
      if (prepare) await context.addInitScript(prepare);
      return gameOn(server, { context, ...(await openTab(context)) });
    };
    const shoot = (game, what) =>
      game.page.screenshot({ path: path.join(shots, `page-${what}-${name}.png`) });
    after(() => context?.close());

    test('a failed download: its words and Retry', async () => {
      const game = await open();
      await game.page.route(/\.wasm$/, (route) => route.abort());
      await game.page.goto(server.url);
      await game.page.waitForSelector('#load-failed', { state: 'visible' });
      assertTargets(await buttonsOf(game.page, '#loading'), size, 'the failed download');
      await shoot(game, 'download-failed');
      await context.close();
    });

    test('no storage: the notice is clear of the tutorial heading and its Play button', async () => {
      const game = await open(() => {
        Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
      });
      await game.load('?quality=0');
      const notice = await game.page.$eval('#unkept.shown', (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      });
      for (const control of [heading, play]) {
        const box = await boxOf(game, control, size);
        assert.ok(!overlap(notice, box), `${control.path} at ${JSON.stringify(box)} is clear of ` +
          `the notice at ${JSON.stringify(notice)}`);
      }
      assertTargets(await buttonsOf(game.page, '#unkept'), size, 'the notice');
      await shoot(game, 'no-storage');
      await context.close();
    });

    test('another tab playing, and the copy controls in the menu', async () => {
      const first = await open();
      await first.load('?quality=0');
      await first.tap(playButton);
      await first.until('the menu', (s) => s.screen === 'menu');
      await first.page.waitForSelector('#copies', { state: 'visible' });
      assertTargets(await buttonsOf(first.page, '#copies'), size, 'the copies');
      await shoot(first, 'copies');
      const second = gameOn(server, { context, ...(await openTab(context)) });
      await second.page.goto(`${server.url}?quality=0`);
      await second.elsewhere();
      assertTargets(await buttonsOf(second.page, '#elsewhere'), size, 'another tab');
      await shoot(second, 'elsewhere');
      await context.close();
    });

    test('a damaged race link', async () => {
      const game = await open();
      await game.page.goto(`${server.url}?quality=0#race=no*such.link`);
      const fault = await game.page.waitForSelector('#race-fault', { state: 'visible' });
      assert.equal(await fault.$eval('.notice-text', (e) => e.textContent),
        'That race link is damaged. The game opens as it was.');
      assertTargets(await buttonsOf(game.page, '#race-fault'), size, 'the race link');
      await shoot(game, 'race-link');
      const opened = await game.until('the game', (s) => s.ready && s.frame > 0);
      assert.equal(opened.screen, 'tutorial');
      assert.deepEqual(game.errors, []);
      await context.close();
    });
  });
}
