// The web build in headless Chromium, played through touch events as on a phone: from a fresh
// save through the tutorial and the shop to a run steered by dragging, drawing quality stepping
// down on a slow phone or held where asked, a hidden tab pausing the game, a finished level kept
// over a reload with sound unlocked by the first touch, and tabs of one phone taking turns to
// play without losing what another won. Run by scripts/web-test.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  audioButton,
  backButton,
  gameOn,
  launchChromium,
  levelTimeout,
  openPhone,
  openTab,
  phone,
  playButton,
  resumeButton,
  serve,
  shopButton,
} from './harness.mjs';


let server, browser;
before(async () => {
  server = await serve();
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A phone's first tab with its helpers; console errors are gathered for the last check. Each
// group of tests closes its phone, so no page left behind draws while the next one plays.
async function openGame(deviceScaleFactor) {
  return gameIn(await openPhone(browser, deviceScaleFactor));
}

// One more tab of the phone that `game` is on.
async function openGameTab(game) {
  return gameIn({ context: game.context, ...(await openTab(game.context)) });
}

function gameIn(tab) {
  return gameOn(server, tab);
}

// The rung without multisampling that draws two pixels a CSS pixel, the phone's own ratio.
const fullRatioRung = 3;

describe('the page on a high-density phone', () => {
  let game;
  before(async () => {
    game = await openGame(phone.deviceScaleFactor);
  });
  after(() => game?.close());

  // Held at a rung that draws the phone's own pixel ratio: the ladder would otherwise step it
  // down on a slow GPU.
  test('opens on the tutorial, on a canvas filling the screen at the pixel ratio', async () => {
    const first = await game.load(`?quality=${fullRatioRung}`);
    assert.equal(first.screen, 'tutorial');
    assert.equal(first.level, 1);
    assert.equal(first.diamonds, 0);

    const layout = await game.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return {
        pixels: [canvas.width, canvas.height],
        box: [box.left, box.top, box.width, box.height],
        touchAction: [canvas, document.body].map((e) => getComputedStyle(e).touchAction),
        selection: getComputedStyle(document.body).userSelect,
        rotateHint: getComputedStyle(document.getElementById('rotate')).display,
      };
    });
    assert.deepEqual(layout.box, [0, 0, phone.width, phone.height]);
    const ratio = phone.deviceScaleFactor;
    assert.deepEqual(layout.pixels, [phone.width * ratio, phone.height * ratio]);
    assert.deepEqual(layout.touchAction, ['none', 'none']);
    assert.equal(layout.selection, 'none');
    assert.equal(layout.rotateHint, 'none');
    assert.ok((await game.colours()) > 5, 'the tutorial is drawn');
  });

  test("the tutorial's play button leads to the menu, and the shop opens and closes", async () => {
    await game.tap(playButton);
    await game.until('the menu after the tutorial', (s) => s.screen === 'menu');
    await game.tap(shopButton);
    await game.until('the shop', (s) => s.screen === 'shop');
    assert.ok((await game.colours()) > 20, 'the shop is drawn');
    await game.tap(backButton);
    await game.until('the menu after the shop', (s) => s.screen === 'menu');
  });

  test('turned sideways the page asks to rotate the phone; the canvas follows the screen', async () => {
    const { page } = game;
    const look = () =>
      page.evaluate(() => ({
        hint: getComputedStyle(document.getElementById('rotate')).display,
        pixels: [document.getElementById('canvas').width, document.getElementById('canvas').height],
      }));
    await page.setViewportSize({ width: phone.height, height: phone.width });
    await game.framesPass(2);
    const sideways = await look();
    assert.equal(sideways.hint, 'flex');
    assert.equal(sideways.pixels[1], phone.width * phone.deviceScaleFactor);

    await page.setViewportSize({ width: phone.width, height: phone.height });
    await game.framesPass(2);
    const upright = await look();
    assert.equal(upright.hint, 'none');
    const ratio = phone.deviceScaleFactor;
    assert.deepEqual(upright.pixels, [phone.width * ratio, phone.height * ratio]);
  });

  test('the address may carry other words; a bad seed is said on the page', async () => {
    const tagged = await game.load('?utm_source=chat&seed=12');
    assert.equal(tagged.screen, 'tutorial');
    assert.equal(await game.page.$('#message.shown'), null);
    await game.page.goto(`${server.url}?seed=twelve`);
    const message = await game.page.waitForFunction(() => {
      const shown = document.querySelector('#message.shown');
      return shown && shown.textContent;
    });
    assert.match(await message.jsonValue(), /seed= takes a whole number from 0 to 4294967295, not 'twelve'/);
    assert.equal((await game.state()).frame, 0, 'no game runs');
  });

  test('the console shows no errors', () => {
    assert.deepEqual(game.errors, []);
  });
});

// Every animation frame of the page takes at least `ms` of the main thread, as on a slow phone.
function slowFrames(page, ms) {
  return page.addInitScript((busy) => {
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) =>
      request((time) => {
        const end = performance.now() + busy;
        while (performance.now() < end);
        callback(time);
      });
  }, ms);
}

describe('drawing quality on a high-density phone', () => {
  let game;
  before(async () => {
    game = await openGame(3);
  });
  after(() => game?.close());
  const canvasWidth = () => game.page.evaluate(() => document.getElementById('canvas').width);

  test('late frames step the drawing down to the floor, a canvas of fewer pixels', async () => {
    await slowFrames(game.page, 50);
    const first = await game.load();
    assert.equal(typeof first.quality, 'number', `the rung is told: ${JSON.stringify(first)}`);
    await game.until('the floor of the quality ladder', (s) => s.quality === 0);
    await game.framesPass(2);
    assert.equal(await canvasWidth(), Math.round(phone.width * 0.75));
    assert.ok((await game.colours()) > 5, 'the floor still draws the game');
  });

  test('?quality=N holds its rung however late the frames', async () => {
    await game.load('?quality=4');
    await game.framesPass(60);
    assert.equal((await game.state()).quality, 4);
    assert.equal(await canvasWidth(), phone.width * 2);
    assert.ok((await game.colours()) > 5, 'the multisampled rung is drawn');
  });

  test('a rung the ladder has not is said on the page', async () => {
    await game.page.goto(`${server.url}?quality=6`);
    const message = await game.page.waitForFunction(() => {
      const shown = document.querySelector('#message.shown');
      return shown && shown.textContent;
    });
    assert.match(await message.jsonValue(), /quality= takes a whole number from 0 to 5, not '6'/);
    assert.equal((await game.state()).frame, 0, 'no game runs');
  });

  test('the console shows no errors', () => {
    assert.deepEqual(game.errors, []);
  });
});

// SwiftShader draws a high-density screen slowly; what needs many frames takes a density of 1.
describe('a run in the browser', () => {
  let game;
  before(async () => {
    game = await openGame(1);
    await game.load();
    await game.tap(playButton);
    await game.until('the menu after the tutorial', (s) => s.screen === 'menu');
  });
  after(() => game?.close());

  test('a touch on the menu starts the run', async () => {
    await game.finger.down(phone.width / 2, phone.height / 2);
    const started = await game.until('the run to start', (s) => s.started);
    assert.equal(started.screen, 'run');
  });

  test('a hidden tab stops game time and sound; shown again, both wait for Resume', async () => {
    const setHidden = (hidden) =>
      game.page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { value: h, configurable: true });
        Object.defineProperty(document, 'visibilityState', {
          value: h ? 'hidden' : 'visible',
          configurable: true,
        });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    const running = await game.sounds();
    assert.ok(running.length > 0 && running.every((s) => s === 'running'), `${running}`);
    const playing = () =>
      game.page.evaluate(() =>
        Object.values(window.AL.contexts).some((c) =>
          Object.values(c.sources).some((s) => s.state === 0x1012),
        ),
      );
    assert.ok(await playing(), `the run makes sound: ${JSON.stringify(await game.state())}`);

    await setHidden(true);
    const hidden = await game.state();
    await game.framesPass(3);
    assert.equal((await game.state()).time, hidden.time, 'game time stands still while hidden');
    assert.ok(!(await playing()), 'no sound plays while hidden');

    await setHidden(false);
    await game.until('the pause screen once shown', (s) => s.screen === 'paused');
    await game.framesPass(3);
    assert.equal((await game.state()).time, hidden.time, 'shown again, the run waits for Resume');
    // The finger that started the run lets go to press Resume, and goes down again to steer.
    await game.finger.up();
    await game.tap(resumeButton);
    await game.until('game time to go on after Resume', (s) => s.time > hidden.time);
    assert.ok(await playing(), 'the sound goes on once resumed');
    await game.finger.down(phone.width / 2, phone.height / 2);
  });

  test('dragging the finger sideways steers the runner', async () => {
    const { finger } = game;
    const middle = { x: phone.width / 2, y: phone.height / 2 };
    const start = await game.state();
    // Few and quick, in the first stretch of the run, before the pieces beside the runner can
    // stop it going sideways (each touch event waits for a frame, and frames are slow here).
    for (const dx of [16, 32]) await finger.move(middle.x + dx, middle.y);
    const right = await game.until('the runner to go right', (s) => s.x > start.x + 0.5);
    for (const dx of [8, -16]) await finger.move(middle.x + dx, middle.y);
    await game.until('the runner to go left', (s) => s.x < right.x - 0.5);
    await finger.up();

    const view = await game.page.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
    assert.deepEqual(view, [0, 0, 1], 'the page neither scrolled nor zoomed');
    assert.ok((await game.colours()) > 20, 'the run is drawn');
  });

  // The page may be zoomed (its viewport allows it), but not by a pinch on the game.
  test('a two-finger pinch on the canvas neither zooms the page nor resizes the game', async () => {
    const look = () =>
      game.page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return {
          view: [scrollX, scrollY, visualViewport.scale],
          pixels: [canvas.width, canvas.height],
          viewport: document.querySelector('meta[name=viewport]').content,
        };
      });
    const before = await look();
    assert.match(before.viewport, /maximum-scale=5\b/);
    assert.doesNotMatch(before.viewport, /user-scalable/);
    const cdp = await game.context.newCDPSession(game.page);
    const fingers = (type, spread) =>
      cdp.send('Input.dispatchTouchEvent', {
        type,
        touchPoints: spread === null ? [] : [
          { x: phone.width / 2 - spread, y: phone.height / 2, id: 7 },
          { x: phone.width / 2 + spread, y: phone.height / 2, id: 8 },
        ],
      });
    await fingers('touchStart', 20);
    for (let spread = 30; spread <= 150; spread += 15) await fingers('touchMove', spread);
    await fingers('touchEnd', null);
    await game.framesPass(2);
    const after = await look();
    assert.deepEqual(after.view, [0, 0, 1], 'the page neither scrolled nor zoomed');
    assert.deepEqual(after.pixels, before.pixels, "the game's canvas kept its size");
  });

  test('the console shows no errors', () => {
    assert.deepEqual(game.errors, []);
  });
});

describe('a level finished in the browser', () => {
  let game;
  before(async () => {
    game = await openGame(1);
  });
  after(() => game?.close());

  test('is kept, with its diamonds, when the page is loaded again', async () => {
    await game.load('?autopilot');
    await game.until('the autopilot to win level 1', (s) => s.screen === 'win', levelTimeout);
    const won = await game.until('the save to reach the browser storage', (s) => !s.saving);
    assert.equal(won.level, 2);
    assert.ok(won.diamonds > 0, `a win pays diamonds (${won.diamonds})`);

    const back = await game.load();
    assert.equal(back.level, won.level);
    assert.equal(back.diamonds, won.diamonds);
    assert.equal(back.screen, 'menu');
  });

  test('sound runs once the first touch of the visit has ended', async () => {
    const { finger } = game;
    const before = await game.sounds();
    assert.ok(before.every((s) => s === 'suspended'), `before any touch: ${before}`);
    await finger.down(phone.width / 2, phone.height / 2);
    await game.until('the run to start', (s) => s.started);
    await game.framesPass(3);
    await finger.up();
    await game.page.waitForFunction(() => {
      const contexts = Object.values(window.AL.contexts);
      return contexts.length > 0 && contexts.every((c) => c.audioCtx.state === 'running');
    });
  });

  test('the console shows no errors', () => {
    assert.deepEqual(game.errors, []);
  });
});

// Notes when each of the tab's folder syncs with IndexedDB starts and ends (`window.syncs`), and
// holds its stores back `storeDelay` ms first, as a slow disk would.
function watchSyncs(game, storeDelay = 0) {
  return game.page.evaluate((delay) => {
    const sync = window.FS.syncfs;
    window.syncs = [];
    window.FS.syncfs = (loading, done) => {
      const start = Date.now();
      const run = () =>
        sync(loading, (error) => {
          window.syncs.push({ loading, start, end: Date.now() });
          done(error);
        });
      if (loading) run();
      else setTimeout(run, delay);
    };
  }, storeDelay);
}

// Each tab loads the save into its own memory and stores all of it back, so two tabs playing at
// once would store over each other's progress. The tabs agree through Web Locks, or where a page
// has none (one served over plain http, as to a phone from `web/serve.mjs --lan`) through a
// heartbeat in localStorage. The sound setting is the progress each tab saves.
// A rung whose canvas keeps the phone's ratio of 1: the ladder's floor would resize the canvas of a
// slow tab under a tap.
const steadyCanvas = '?quality=1';
const lockKinds = [
  { name: 'Web Locks', locks: true },
  { name: 'a heartbeat in localStorage', locks: false },
];
for (const kind of lockKinds) {
  describe(`tabs of one phone take turns to play, through ${kind.name}`, () => {
    let first, second, third;
    const toggleSound = async (game, on) => {
      await game.tap(playButton);
      await game.until('the menu', (s) => s.screen === 'menu');
      await game.tap(audioButton);
      return game.until(`the sound ${on ? 'on' : 'off'}`, (s) => s.sound === on);
    };
    before(async () => {
      first = await openGame(1);
      if (!kind.locks) {
        await first.context.addInitScript(() => {
          delete Navigator.prototype.locks;
        });
      }
      await first.load(steadyCanvas);
    });
    after(() => first?.close());

    test('a second tab runs no frame and offers to play here', async () => {
      assert.equal(await first.page.evaluate(() => 'locks' in navigator), kind.locks);
      await toggleSound(first, false);
      second = await openGameTab(first);
      await second.page.goto(`${server.url}${steadyCanvas}`);
      const notice = await second.elsewhere();
      assert.equal(notice.text, 'Lanechase is open in another tab');
      assert.equal(notice.button, 'Play here');
      const { width, height } = notice.box;
      assert.ok(width >= 48 && height >= 48, `big enough for a thumb: ${width} × ${height}`);
      await first.framesPass(10);
      const waiting = await second.state();
      assert.deepEqual([waiting.frame, waiting.playsHere], [0, false]);
      assert.equal((await first.state()).playsHere, true);
    });

    test('"Play here" moves play to it, from the first tab\'s save; that one stops', async () => {
      await second.playHere();
      const taken = await second.plays('the second tab to play');
      assert.equal(taken.sound, false);
      await first.elsewhere();
      const stopped = await first.state();
      assert.equal(stopped.playsHere, false);
      await second.framesPass(10);
      const later = await first.state();
      assert.deepEqual([later.frame, later.time], [stopped.frame, stopped.time], 'no frame runs');
    });

    test('a third tab opened afterwards plays on from what the second saved last', async () => {
      // Slowed, the second tab's store is still on its way when the third tab asks to play.
      await watchSyncs(second, 5000);
      await toggleSound(second, true);
      third = await openGameTab(first);
      await third.page.goto(`${server.url}${steadyCanvas}`);
      await third.elsewhere();
      await watchSyncs(third);
      assert.ok((await second.state()).saving, 'the second tab is storing');
      await third.playHere();
      const taken = await third.plays('the third tab to play');
      assert.equal(taken.sound, true);
      const [stores, syncs] = await Promise.all(
        [second, third].map((tab) => tab.page.evaluate(() => window.syncs)),
      );
      assert.ok(stores.length > 0, 'the second tab stored');
      const lastStored = Math.max(...stores.map((sync) => sync.end));
      const load = syncs.find((sync) => sync.loading);
      assert.ok(load.start >= lastStored, 'the third tab loads once the last store is in');
      await second.elsewhere();
    });

    test('the first tab, asked to play again, starts from the save, not its old copy', async () => {
      await first.playHere();
      const back = await first.plays('the first tab to play again');
      assert.equal(back.sound, true);
      await third.elsewhere();
    });

    test('the console shows no errors', () => {
      for (const tab of [first, second, third]) assert.deepEqual(tab.errors, []);
    });
  });
}
