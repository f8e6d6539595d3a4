// What the browser tests and the start-up benchmark share: Debian's Chromium opening the page as
// a phone held upright, touched through the DevTools protocol (real touch events, never mouse
// ones), and the game on a tab with helpers to wait for it and touch its controls.
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';

export { serve } from '../../web/serve.mjs';

// The controls the tests touch, by their paths in the scene.
export const playButton = 'PlayerInterface/TutorialBackground/PlayButton';
export const shopButton = 'PlayerInterface/MenuBackground/ShopButton';
export const backButton = 'PlayerInterface/ShopBackground/BackButton';
export const audioButton = 'PlayerInterface/MenuBackground/AudioButton';
export const levelText = 'PlayerInterface/LevelText';
export const pauseButton = 'PlayerInterface/PauseButton';
export const resumeButton = 'PlayerInterface/PauseBackground/ResumeButton';
// The autopilot wins level 1 in well under a minute of game time.
export const levelTimeout = 300_000;

function chromiumOnPath() {
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(folder, 'chromium');
    if (folder && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH: scripts/setup installs it');
}

function chromiumOptions() {
  const args = [
    // No GPU here: WebGL2 is drawn by SwiftShader, which Chromium asks to be allowed.
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    // As on a phone: sound may start only after a gesture.
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return { executablePath: chromiumOnPath(), headless: true, args };
}

export function launchChromium() {
  return chromium.launch(chromiumOptions());
}

export const phone = { width: 390, height: 844, deviceScaleFactor: 2 };

function phoneOptions(deviceScaleFactor) {
  return {
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
  };
}

// A phone whose profile is kept in `folder`, as a person's browser keeps it (a fresh context is
// a private window, where nothing can be installed), and its first tab.
export async function openPhoneProfile(folder, deviceScaleFactor = phone.deviceScaleFactor) {
  const context = await chromium.launchPersistentContext(folder, {
    ...chromiumOptions(),
    ...phoneOptions(deviceScaleFactor),
  });
  const tab = await openTab(context);
  for (const page of context.pages()) if (page !== tab.page) await page.close();
  return { context, ...tab };
}

// A fresh profile (empty storage) with a phone's screen and touch, at the given pixel ratio, and
// its first tab.
export async function openPhone(browser, deviceScaleFactor = phone.deviceScaleFactor) {
  const context = await browser.newContext(phoneOptions(deviceScaleFactor));
  return { context, ...(await openTab(context)) };
}

// Another tab of the same phone (it shares the storage), with a finger of its own.
export async function openTab(context) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const finger = {
    down: (x, y) => touch('touchStart', [{ x, y, id: 1 }]),
    move: (x, y) => touch('touchMove', [{ x, y, id: 1 }]),
    up: () => touch('touchEnd', []),
    async tap(x, y) {
      await finger.down(x, y);
      await finger.up();
    },
  };
  return { page, finger };
}

// The game on a tab of a phone, with helpers that wait for it, find its controls and touch them,
// reading the page's state hook; console errors are gathered for a last check.
export function gameOn(server, { context, page, finger }) {
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));

  const game = {
    context,
    page,
    finger,
    errors,
    close: () => context.close(),
    // Null while the page has no game yet.
    state: () => page.evaluate(() => (window.lanechase ? window.lanechase.state() : null)),
    async until(what, check, timeout = 30_000) {
      const start = Date.now();
      for (;;) {
        // A tab may load its page again by itself (to take over from another tab).
        const now = await game.state().catch((error) => {
          if (/Execution context was destroyed/.test(error.message)) return null;
          throw error;
        });
        if (now && check(now)) return now;
        if (Date.now() - start > timeout) {
          assert.fail(`${what}: not within ${timeout} ms; the game says ${JSON.stringify(now)}`);
        }
        await page.waitForTimeout(50);
      }
    },
    async framesPass(count) {
      const { frame } = await game.state();
      await game.until(`${count} frames`, (s) => s.frame >= frame + count);
    },
    // Where a control is once it is on screen, in page coordinates.
    async control(path) {
      const at = await page.waitForFunction((p) => window.lanechase.where(p), path, {
        timeout: 30_000,
      });
      return at.jsonValue();
    },
    async tap(path) {
      const { x, y } = await game.control(path);
      await finger.tap(x, y);
    },
    async load(query = '') {
      await page.goto(server.url + query);
      return game.until('the first frame', (s) => s.ready && s.frame > 0);
    },
    // The page's word that another tab plays, once it shows with its button ready: its text,
    // and the button's label and box.
    async elsewhere() {
      const shown = await page.waitForFunction(() => {
        const notice = document.querySelector('#elsewhere.shown');
        const button = document.getElementById('play-here');
        if (!notice || button.disabled) return null;
        const box = button.getBoundingClientRect();
        return {
          text: notice.firstElementChild.textContent,
          button: button.textContent,
          box: { x: box.left, y: box.top, width: box.width, height: box.height },
        };
      });
      return shown.jsonValue();
    },
    async playHere() {
      const { box } = await game.elsewhere();
      await finger.tap(box.x + box.width / 2, box.y + box.height / 2);
    },
    // Until this tab plays and its game is up.
    plays: (what) => game.until(what, (s) => s.playsHere && s.ready && s.frame > 0),
    // The states of the audio contexts of Emscripten's OpenAL (a global of the script).
    sounds: () =>
      page.evaluate(() => Object.values(window.AL.contexts).map((c) => c.audioCtx.state)),
    // How many colours a screenshot has, decoded by the browser itself.
    async colours() {
      const png = await page.screenshot();
      return page.evaluate(async (data) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        const seen = new Set();
        for (let i = 0; i < pixels.length; i += 4 * 97) {
          seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
        }
        return seen.size;
      }, png.toString('base64'));
    },
  };
  return game;
}
