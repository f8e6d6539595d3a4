// The page on screens of every shape, in headless Chromium: a WebGL context lost and given back
// (the game holds, then draws and plays on), the audio context suspended while the page is
// hidden, the run paused by its button, by P and Escape, by a hidden page and by the phone
// turned, standing still until Resume, the HUD kept inside the screen's safe area, and the page at four sizes, each
// screenshot kept in build-web/screenshots/ and checked by region. Run by scripts/web-test.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  audioButton,
  launchChromium,
  levelText,
  levelTimeout,
  openTab,
  pauseButton,
  playButton,
  resumeButton,
  serve,
  shopButton,
} from './harness.mjs';

const shots = path.join(path.dirname(new URL(import.meta.url).pathname), '../../build-web/screenshots');

let server, browser;
before(async () => {
  server = await serve();
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A fresh profile at a screen of the given CSS size (touch, as on a phone or tablet); SwiftShader
// draws slowly, so one pixel a CSS pixel unless asked.
async function openScreen({ width, height, deviceScaleFactor = 1 }) {
  const context = await browser.newContext({
    viewport: { width, height },
    deviceScaleFactor,
    isMobile: width < height,
    hasTouch: true,
  });
  const { page, finger } = await openTab(context);
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  const game = {
    page,
    finger,
    errors,
    close: () => context.close(),
    state: () => page.evaluate(() => (window.lanechase ? window.lanechase.state() : null)),
    async until(what, check, timeout = 60_000) {
      const start = Date.now();
      for (;;) {
        const now = await game.state();
        if (now && check(now)) return now;
        if (Date.now() - start > timeout) {
          assert.fail(`${what}: not within ${timeout} ms; the game says ${JSON.stringify(now)}`);
        }
        await page.waitForTimeout(50);
      }
    },
    async framesPass(count) {
      const { frame } = await game.state();
      return game.until(`${count} frames`, (s) => s.frame >= frame + count);
    },
    where: (control) => page.evaluate((p) => window.lanechase.where(p), control),
    async tap(control) {
      const at = await page.waitForFunction((p) => window.lanechase.where(p), control);
      const { x, y } = await at.jsonValue();
      await finger.tap(x, y);
    },
    async load(query = '') {
      await page.goto(server.url + query);
      return game.until('the first frame', (s) => s.ready && s.frame > 0);
    },
    async toMenu(query = '') {
      await game.load(query);
      await game.tap(playButton);
      return game.until('the menu after the tutorial', (s) => s.screen === 'menu');
    },
    sounds: () =>
      page.evaluate(() => Object.values(window.AL.contexts).map((c) => c.audioCtx.state)),
    canvasBox: () =>
      page.evaluate(() => {
        const box = document.getElementById('canvas').getBoundingClientRect();
        return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
      }),
    // The screenshot's pixels as the browser decodes them, with its PNG.
    async shot() {
      const png = await page.screenshot();
      const image = await page.evaluate(async (data) => {
        const picture = new Image();
        picture.src = `data:image/png;base64,${data}`;
        await picture.decode();
        const canvas = new OffscreenCanvas(picture.width, picture.height);
        const context = canvas.getContext('2d');
        context.drawImage(picture, 0, 0);
        const { data: pixels } = context.getImageData(0, 0, picture.width, picture.height);
        return { width: picture.width, height: picture.height, pixels: Array.from(pixels) };
      }, png.toString('base64'));
      return { png, ...image };
    },
  };
  return game;
}

// The colours of a region of a screenshot (CSS pixels at a ratio of 1): how many, and the mean.
function region(shot, { left, top, right, bottom }) {
  const seen = new Set();
  const sum = [0, 0, 0];
  let count = 0;
  for (let y = Math.max(0, Math.floor(top)); y < Math.min(shot.height, bottom); y += 3) {
    for (let x = Math.max(0, Math.floor(left)); x < Math.min(shot.width, right); x += 3) {
      const i = (y * shot.width + x) * 4;
      const [r, g, b] = shot.pixels.slice(i, i + 3);
      seen.add((r << 16) | (g << 8) | b);
      sum[0] += r;
      sum[1] += g;
      sum[2] += b;
      count += 1;
    }
  }
  return { colours: seen.size, mean: sum.map((s) => s / Math.max(1, count)) };
}

const setHidden = (page, hidden) =>
  page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', {
      value: h ? 'hidden' : 'visible',
      configurable: true,
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

describe('a lost WebGL context', () => {
  let game;
  before(async () => {
    game = await openScreen({ width: 390, height: 844 });
  });
  after(() => game?.close());

  test('holds the game, and once restored the game draws again and wins its level', async () => {
    await game.load('?autopilot');
    await game.until('the run to start', (s) => s.started);
    await game.page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      window.loseContext = gl.getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await game.page.waitForFunction(() =>
      document.getElementById('canvas').getContext('webgl2').isContextLost(),
    );
    const lost = await game.state();
    await game.page.waitForTimeout(1000);
    const held = await game.state();
    assert.equal(held.frame, lost.frame, 'no frame runs while the context is lost');
    assert.equal(held.time, lost.time, 'game time stands still');

    await game.page.evaluate(() => window.loseContext.restoreContext());
    await game.until('frames to run again', (s) => s.frame > held.frame + 10);
    const drawn = region(await game.shot(), { left: 0, top: 0, right: 390, bottom: 844 });
    assert.ok(drawn.colours > 20, `the restored context draws the run (${drawn.colours} colours)`);
    await game.until('the autopilot to win level 1', (s) => s.screen === 'win', levelTimeout);
    assert.deepEqual(game.errors, []);
  });
});

describe('the sound while the page is hidden', () => {
  let game;
  before(async () => {
    game = await openScreen({ width: 390, height: 844 });
    await game.toMenu();
  });
  after(() => game?.close());

  test('its audio context is suspended when hidden and runs again when shown', async () => {
    await game.page.waitForFunction(() =>
      Object.values(window.AL.contexts).every((c) => c.audioCtx.state === 'running'),
    );
    await setHidden(game.page, true);
    await game.page.waitForFunction(() =>
      Object.values(window.AL.contexts).every((c) => c.audioCtx.state === 'suspended'),
    );
    const hidden = await game.sounds();
    assert.ok(hidden.length > 0, 'the game has an audio context');
    await setHidden(game.page, false);
    await game.page.waitForFunction(() =>
      Object.values(window.AL.contexts).every((c) => c.audioCtx.state === 'running'),
    );
    assert.deepEqual(game.errors, []);
  });
});

describe('the pause', () => {
  let game;
  before(async () => {
    game = await openScreen({ width: 390, height: 844 });
    // A held rung: the ladder settling in the run's first seconds would resize the canvas under
    // the first tap on Resume.
    await game.toMenu('?quality=1');
  });
  after(() => game?.close());

  // Paused, game time stands still until Resume, through whatever comes back meanwhile.
  async function standsStill(what) {
    const paused = await game.until(`${what}: paused`, (s) => s.screen === 'paused');
    await game.framesPass(30);
    const later = await game.state();
    assert.equal(later.screen, 'paused', `${what}: still paused`);
    assert.equal(later.time, paused.time, `${what}: game time stands still`);
    return paused;
  }
  async function runsAgain(what, paused) {
    await game.until(`${what}: the run again`, (s) => s.screen === 'run' && s.time > paused.time);
  }

  test('by the button, P, Escape, a hidden page and the phone turned, each until Resume', async () => {
    await game.finger.tap(195, 300);
    await game.until('the run to start', (s) => s.screen === 'run');

    await game.tap(pauseButton);
    let paused = await standsStill('the button');
    await game.tap(resumeButton);
    await runsAgain('Resume', paused);

    await game.page.keyboard.press('p');
    paused = await standsStill('P');
    await game.page.keyboard.press('p');
    await runsAgain('P again', paused);

    await game.page.keyboard.press('Escape');
    paused = await standsStill('Escape');
    await game.page.keyboard.press('Enter');
    await runsAgain('Enter', paused);

    await setHidden(game.page, true);
    await setHidden(game.page, false);
    paused = await standsStill('hidden and shown again');
    await game.tap(resumeButton);
    await runsAgain('Resume after the hide', paused);

    await game.page.setViewportSize({ width: 844, height: 390 });
    paused = await standsStill('the phone turned');
    await game.page.setViewportSize({ width: 390, height: 844 });
    await standsStill('the phone upright again');
    await game.tap(resumeButton);
    await runsAgain('Resume after the turn', paused);
    assert.deepEqual(game.errors, []);
  });
});

describe('the safe area', () => {
  // Insets as a phone's notch and home bar, and as a phone turned on its side (where they miss
  // the portrait column in the middle of the screen).
  const cases = [
    { what: 'a phone with a notch', width: 390, height: 844, top: 47, bottom: 34, left: 0, right: 0 },
    { what: 'a wide screen', width: 1280, height: 800, top: 0, bottom: 21, left: 47, right: 47 },
  ];
  for (const c of cases) {
    test(`keeps the HUD inside on ${c.what}`, async () => {
      const game = await openScreen(c);
      try {
        // A rung whose canvas keeps the screen's ratio of 1: the ladder's floor would resize the
        // canvas of a slow page under the tap at the end.
        await game.toMenu('?quality=1');
        const controls = [audioButton, shopButton, levelText];
        const before = await Promise.all(controls.map(game.where));
        await game.page.evaluate((insets) => {
          for (const side of ['top', 'right', 'bottom', 'left']) {
            document.documentElement.style.setProperty(`--safe-${side}`, `${insets[side]}px`);
          }
        }, c);
        // Half a second of the menu in its new place before it is measured and touched.
        await game.framesPass(30);
        const box = await game.canvasBox();
        // How far each inset reaches into the canvas.
        const reach = {
          top: Math.max(0, c.top - box.top),
          bottom: Math.max(0, c.bottom - (c.height - box.bottom)),
        };
        const now = await Promise.all(controls.map(game.where));
        const [audio, shop, level] = now;
        // Top-anchored controls move down by the top inset, bottom-anchored ones up by the
        // bottom one, each scaled as the canvas's scale in its safe area (the largest at which
        // 1080 x 1920 fits) is to its scale on the whole canvas.
        const width = box.right - box.left, height = box.bottom - box.top;
        const side = Math.max(0, c.left - box.left) + Math.max(0, box.right - (c.width - c.right));
        const fit = (w, h) => Math.min(w / 1080, h / 1920);
        const scale = fit(width - side, height - reach.top - reach.bottom) / fit(width, height);
        for (const [at, was, shift] of [
          [audio, before[0], reach.top],
          [level, before[2], reach.top],
        ]) {
          assert.ok(Math.abs(at.y - (box.top + reach.top + (was.y - box.top) * scale)) < 1.5,
                    `${JSON.stringify(at)} from ${JSON.stringify(was)} by ${shift}`);
        }
        const shopFromBottom = box.bottom - before[1].y;
        assert.ok(Math.abs(box.bottom - reach.bottom - shopFromBottom * scale - shop.y) < 1.5,
                  `${JSON.stringify(shop)} from ${JSON.stringify(before[1])}`);
        // The audio button (150 reference units high) clears the top.
        const half = 75 * fit(width, height) * scale;
        assert.ok(audio.y - half >= box.top + reach.top - 0.5, `the audio button at ${audio.y}`);
        // And still answers a touch where it now is.
        const sound = (await game.state()).sound;
        await game.tap(audioButton);
        await game.until('the sound to switch', (s) => s.sound !== sound);
        assert.deepEqual(game.errors, []);
      } finally {
        await game.close();
      }
    });
  }
});

describe('the page at four sizes', () => {
  const sizes = [
    { name: 'phone-360x640', width: 360, height: 640 },
    { name: 'phone-390x844', width: 390, height: 844 },
    { name: 'tablet-820x1180', width: 820, height: 1180 },
    { name: 'desktop-1280x800', width: 1280, height: 800 },
  ];
  before(() => fs.mkdirSync(shots, { recursive: true }));
  for (const size of sizes) {
    test(`${size.name}: drawn, framed by the sky's colours, the HUD inside`, async () => {
      const game = await openScreen(size);
      try {
        await game.toMenu();
        await game.framesPass(5);
        const shot = await game.shot();
        fs.writeFileSync(path.join(shots, `${size.name}.png`), shot.png);
        const box = await game.canvasBox();
        const column = region(shot, box);
        assert.ok(column.colours > 40, `the game is drawn (${column.colours} colours)`);
        const wide = box.left >= 8;
        assert.equal(wide, size.width / size.height > 9 / 16 + 0.01, 'a column only when wider');
        if (wide) {
          // Beside the column: the sky above, down to the road's colour, never black.
          const beside = (top, bottom) =>
            region(shot, {
              left: 0,
              top: size.height * top,
              right: box.left - 2,
              bottom: size.height * bottom,
            }).mean;
          const high = beside(0, 0.1), low = beside(0.9, 1);
          const bright = (c) => c[0] + c[1] + c[2];
          assert.ok(bright(high) > 300 && high[2] > high[0], `a sky-blue backdrop: ${high}`);
          assert.ok(bright(low) > 300, `a bright foot: ${low}`);
          assert.ok(Math.abs(bright(low) - bright(high)) > 15, `a gradient: ${low} to ${high}`);
        }
        for (const control of [audioButton, shopButton, levelText]) {
          const at = await game.where(control);
          assert.ok(at.x > box.left && at.x < box.right && at.y > box.top && at.y < box.bottom,
                    `${control} at ${JSON.stringify(at)} inside ${JSON.stringify(box)}`);
        }
        assert.deepEqual(game.errors, []);
      } finally {
        await game.close();
      }
    });
  }
});
