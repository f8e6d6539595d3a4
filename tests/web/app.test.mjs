// The page as a phone's app, in headless Chromium: installable (with its store page's pictures),
// a word for a browser without JavaScript, kept offline by its service worker, a new build taken
// at the next visit while the running one plays on, buzzing at a win unless the phone asks for
// less motion, a failed download retried, the wasm served compressed with the right headers, the
// game played from the keyboard and said to a screen reader, the save copied out and loaded back
// (a damaged copy refused), and a browser without IndexedDB told once that progress is not kept.
// Run by scripts/web-test.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { after, before, describe, test } from 'node:test';

import {
  audioButton,
  gameOn,
  launchChromium,
  levelTimeout,
  openPhone,
  openPhoneProfile,
  phone,
  playButton,
  serve,
  shopButton,
} from './harness.mjs';

const dist = fileURLToPath(new URL('../../web/dist/', import.meta.url));
const lanechase = fileURLToPath(new URL('../../build/src/app/lanechase', import.meta.url));

let server, browser;
before(async () => {
  server = await serve();
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A fresh phone at a pixel ratio of 1 (SwiftShader draws slowly), its game on `on`'s pages.
async function openGame({ on = server, prepare } = {}) {
  const tab = await openPhone(browser, 1);
  if (prepare) await prepare(tab.context);
  return gameOn(on, tab);
}

// The tutorial's play control, once it shows, pressed by a key.
async function toTheMenu(game) {
  await game.control(playButton);
  await game.page.keyboard.press('Enter');
  return game.until('the menu', (s) => s.screen === 'menu');
}

const said = (game) => game.page.evaluate(() => document.getElementById('said').textContent);
const saysSoon = (game, text) =>
  game.page.waitForFunction((t) => document.getElementById('said').textContent === t, text);
const cursorSoon = (game, cursor) =>
  game.page.waitForFunction((c) => document.getElementById('canvas').style.cursor === c, cursor);
const copiesShown = (game) => game.page.evaluate(() => !document.getElementById('copies').hidden);

describe('installable and offline', () => {
  test('Chromium finds nothing against installing it; the page names its icons', async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lanechase-profile-'));
    const game = gameOn(server, await openPhoneProfile(profile, 1));
    try {
      await game.load();
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      const cdp = await game.context.newCDPSession(game.page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const { errors, data } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(data);
      assert.equal(manifest.name, 'Lanechase');
      assert.equal(manifest.orientation, 'portrait');
      const icons = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
      for (const icon of ['192x192 any', '512x512 any', '512x512 maskable']) {
        assert.ok(icons.includes(icon), `${icon} among ${icons}`);
      }
      assert.deepEqual(manifest.categories, ['games']);
      // The install prompt's pictures: PNGs of a phone's size, as the manifest says.
      assert.equal(manifest.screenshots.length, 2);
      for (const shot of manifest.screenshots) {
        assert.equal(shot.form_factor, 'narrow');
        assert.ok(shot.label, `${shot.src} is described`);
        const response = await game.page.request.get(new URL(shot.src, server.url).href);
        assert.equal(response.headers()['content-type'], 'image/png');
        const png = await response.body();
        const sizes = `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
        assert.equal(sizes, shot.sizes, shot.src);
      }
      const head = await game.page.evaluate(() => ({
        statusBar: document.querySelector('meta[name=apple-mobile-web-app-status-bar-style]')
          ?.content,
        touch: document.querySelector('link[rel=apple-touch-icon]')?.href,
        favicon: document.querySelector('link[rel=icon]')?.href,
        description: document.querySelector('meta[name=description]')?.content,
        preview: document.querySelector('meta[property="og:image"]')?.content,
      }));
      for (const [what, value] of Object.entries(head)) assert.ok(value, `the page's ${what}`);
      for (const icon of [head.touch, head.favicon]) {
        const response = await game.page.request.get(icon);
        assert.equal(response.headers()['content-type'], 'image/png');
      }
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  test('offline, a reload plays a level from the service worker\'s copy', async () => {
    // A server of its own, closed before the reload: nothing can come from the network.
    const own = await serve();
    const game = await openGame({
      on: own,
      // The buzzes the page asks for, heard instead of felt.
      prepare: (context) =>
        context.addInitScript(() => {
          window.buzzes = [];
          navigator.vibrate = (ms) => window.buzzes.push(ms) > 0;
        }),
    });
    try {
      await game.load();
      const kept = await game.page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        const names = await caches.keys();
        const cache = await caches.open(names.find((n) => n.startsWith('lanechase-')));
        return (await cache.keys()).map((r) => new URL(r.url).pathname);
      });
      for (const name of ['/', '/manifest.webmanifest', '/icon-512.png']) {
        assert.ok(kept.includes(name), `${name} kept offline`);
      }
      assert.ok(kept.some((n) => /\.wasm$/.test(n)), 'the wasm kept offline');
      await own.close();
      const cdp = await game.context.newCDPSession(game.page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: true,
        latency: 0,
        downloadThroughput: -1,
        uploadThroughput: -1,
      });
      await game.page.goto(`${own.url}?autopilot`);
      await game.until('the first frame offline', (s) => s.ready && s.frame > 0);
      // A touch: the browser lets only a page that was touched buzz.
      await game.finger.tap(phone.width / 2, phone.height / 2);
      const won = await game.until(
        'the autopilot to win level 1 offline',
        (s) => s.screen === 'win',
        levelTimeout,
      );
      assert.equal(won.level, 2);
      const buzzes = await game.page.evaluate(() => window.buzzes);
      assert.ok(buzzes.includes(120), `a buzz at the win: ${buzzes}`);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});

describe('without JavaScript', () => {
  test('the page says the game needs it', async () => {
    const context = await browser.newContext({
      viewport: { width: phone.width, height: phone.height },
      javaScriptEnabled: false,
    });
    try {
      const page = await context.newPage();
      await page.goto(server.url);
      const shown = await page.evaluate(() =>
        [...document.querySelectorAll('.notice')]
          .filter((n) => getComputedStyle(n).display !== 'none')
          .map((n) => n.textContent.replace(/\s+/g, ' ').trim()),
      );
      assert.deepEqual(shown.slice(-1), [
        'Lanechase needs JavaScript to run: turn it on for this page and load it again.',
      ]);
    } finally {
      await context.close();
    }
  });
});

describe('a new build', () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'lanechase-dist-'));
  after(() => fs.rmSync(copy, { recursive: true, force: true }));

  test('installs beside the running one, which plays on; the next visit loads it', async () => {
    fs.cpSync(dist, copy, { recursive: true });
    const own = await serve({ root: copy });
    const game = await openGame({ on: own });
    const build = () =>
      game.page.evaluate(() => document.querySelector('meta[name=build]')?.content);
    try {
      await game.load();
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      assert.equal(await build(), undefined);
      // The next build: another page under another version (its compressed copies would be the
      // old page's, so they go).
      const page = path.join(copy, 'index.html');
      const next = '<head><meta name="build" content="next">';
      fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<head>', next));
      const worker = path.join(copy, 'sw.js');
      const version = /const version = '[0-9a-f]+';/;
      const nextWorker = fs.readFileSync(worker, 'utf8').replace(version, "const version='next';");
      fs.writeFileSync(worker, nextWorker);
      for (const name of ['index.html', 'sw.js']) {
        for (const suffix of ['.gz', '.br']) fs.rmSync(path.join(copy, name + suffix));
      }
      await game.page.evaluate(async () => {
        await (await navigator.serviceWorker.getRegistration()).update();
      });
      // The new build's copies in, the old build's gone.
      await game.page.waitForFunction(
        async () => (await caches.keys()).join() === 'lanechase-next',
        null,
        { polling: 100, timeout: 30_000 },
      );
      const before = await game.state();
      await game.until('the running build to play on', (s) => s.frame > before.frame + 10);
      assert.equal(await build(), undefined);
      await game.load();
      assert.equal(await build(), 'next');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
      await own.close();
    }
  });
});

describe('buzzes', () => {
  test('a phone set to reduce motion does not buzz, not even at a win', async () => {
    const game = await openGame({
      prepare: (context) =>
        context.addInitScript(() => {
          window.buzzes = [];
          navigator.vibrate = (ms) => window.buzzes.push(ms) > 0;
        }),
    });
    try {
      await game.page.emulateMedia({ reducedMotion: 'reduce' });
      await game.load('?autopilot');
      await game.finger.tap(phone.width / 2, phone.height / 2);
      await game.until('the autopilot to win level 1', (s) => s.screen === 'win', levelTimeout);
      assert.deepEqual(await game.page.evaluate(() => window.buzzes), []);
    } finally {
      await game.close();
    }
  });
});

describe('loading', () => {
  test('a failed download says so; Retry fetches the game again and it starts', async () => {
    const game = await openGame();
    try {
      await game.page.route(/\.wasm$/, (route) => route.abort());
      await game.page.goto(server.url);
      await game.page.waitForFunction(() => !document.getElementById('load-failed').hidden);
      const name = await game.page.evaluate(
        () => document.querySelector('#loading.shown .name').textContent,
      );
      assert.equal(name, 'Lanechase');
      await game.page.unroute(/\.wasm$/);
      await game.page.click('#retry');
      await game.until('the first frame after the retry', (s) => s.ready && s.frame > 0);
      const after = await game.page.evaluate(() => ({
        shown: document.getElementById('loading').classList.contains('shown'),
        progress: document.querySelector('#loading [role=progressbar]').ariaValueNow,
      }));
      assert.deepEqual(after, { shown: false, progress: '100' });
    } finally {
      await game.close();
    }
  });
});

describe('the server', () => {
  // One request of `name` as a browser would make it, its body as sent.
  const get = (name, headers = {}) =>
    new Promise((resolve, reject) => {
      http
        .get(`${server.url}${name}`, { headers }, (response) => {
          const parts = [];
          response.on('data', (part) => parts.push(part));
          response.on('end', () =>
            resolve({
              status: response.statusCode,
              headers: response.headers,
              body: Buffer.concat(parts),
            }),
          );
        })
        .on('error', reject);
    });
  const named = (pattern) => fs.readdirSync(dist).find((n) => pattern.test(n));

  test('sends brotli or gzip where taken, with the type and how long to keep it', async () => {
    const wasm = named(/^index\.[0-9a-f]+\.wasm$/);
    const script = named(/^index\.[0-9a-f]+\.js$/);
    const forGood = 'public, max-age=31536000, immutable';
    const again = 'no-cache';
    const js = 'text/javascript; charset=utf-8';
    // The name asked for, Accept-Encoding, then what comes: its encoding, type and cache control.
    const cases = [
      [wasm, 'gzip, deflate, br', 'br', 'application/wasm', forGood],
      [wasm, 'gzip', 'gzip', 'application/wasm', forGood],
      [wasm, 'br;q=0, gzip', 'gzip', 'application/wasm', forGood],
      [wasm, '', undefined, 'application/wasm', forGood],
      [script, 'br', 'br', js, forGood],
      ['', 'br', 'br', 'text/html; charset=utf-8', again],
      ['sw.js', 'gzip', 'gzip', js, again],
      ['manifest.webmanifest', 'br', 'br', 'application/manifest+json', again],
      ['icon-192.png', 'br', undefined, 'image/png', again],
    ].map(([name, accept, encoding, type, cache]) => ({ name, accept, encoding, type, cache }));
    const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync };
    for (const c of cases) {
      const what = `${c.name || '/'} for '${c.accept}'`;
      const response = await get(c.name, { 'accept-encoding': c.accept });
      assert.equal(response.status, 200, what);
      assert.equal(response.headers['content-encoding'], c.encoding, what);
      assert.equal(response.headers['content-type'], c.type, what);
      assert.equal(response.headers['cache-control'], c.cache, what);
      assert.equal(response.headers.vary, 'Accept-Encoding', what);
      assert.equal(Number(response.headers['content-length']), response.body.length, what);
      const body = c.encoding ? decode[c.encoding](response.body) : response.body;
      const file = fs.readFileSync(path.join(dist, c.name || 'index.html'));
      assert.ok(body.equals(file), `${what}: the file`);
    }
  });

  test('answers a copy still current with 304, and serves nothing outside its files', async () => {
    const first = await get('', { 'accept-encoding': 'gzip' });
    const again = await get('', { 'accept-encoding': 'gzip', 'if-none-match': first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    const other = await get('', { 'accept-encoding': 'br', 'if-none-match': first.headers.etag });
    assert.equal(other.status, 200, 'another encoding is another copy');
    for (const name of ['index.html.gz', 'index.html.br', '..%2fserve.mjs', 'nothing.wasm']) {
      assert.equal((await get(name)).status, 404, name);
    }
  });
});

describe('the keyboard and a screen reader', () => {
  let game;
  before(async () => {
    game = await openGame();
    await game.load();
  });
  after(() => game?.close());

  test('the canvas is named for a screen reader, and the live region says the screen', async () => {
    const canvas = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { role: c.getAttribute('role'), label: c.getAttribute('aria-label') };
    });
    assert.equal(canvas.role, 'application');
    assert.match(canvas.label, /Lanechase/);
    const region = await game.page.evaluate(() => document.getElementById('said').ariaLive);
    assert.equal(region, 'polite');
    await game.page.waitForFunction(() => document.getElementById('said').textContent !== '');
    assert.equal(await said(game), 'How to play. Slide to steer.');
    assert.equal(await copiesShown(game), false, 'no copies outside the menu');
  });

  test("Enter presses the tutorial's play control; the menu is said", async () => {
    await toTheMenu(game);
    await saysSoon(game, 'Level 1. Slide to run.');
    await game.page.waitForFunction(() => !document.getElementById('copies').hidden);
  });

  test('the pointer shows over a button; Escape leaves the shop, which is said', async () => {
    const shop = await game.control(shopButton);
    await game.page.mouse.move(shop.x, shop.y);
    await cursorSoon(game, 'pointer');
    await game.page.mouse.move(phone.width / 2, phone.height / 2);
    await cursorSoon(game, '');
    await game.tap(shopButton);
    await game.until('the shop', (s) => s.screen === 'shop');
    await saysSoon(game, 'Shop. 0 diamonds.');
    await game.page.keyboard.press('Escape');
    await game.until('the menu again', (s) => s.screen === 'menu');
  });

  test('Enter starts the run, and the arrows and A/D steer the runner', async () => {
    await game.page.keyboard.press('Enter');
    const started = await game.until('the run to start', (s) => s.started);
    assert.equal(started.screen, 'run');
    const steps = [
      { key: 'ArrowRight', direction: 1 },
      { key: 'KeyA', direction: -1 },
      { key: 'KeyD', direction: 1 },
      { key: 'ArrowLeft', direction: -1 },
    ];
    for (const { key, direction } of steps) {
      const before = await game.state();
      await game.page.keyboard.down(key);
      await game.until(`${key} to steer`, (s) => (s.x - before.x) * direction > 1);
      await game.page.keyboard.up(key);
    }
    assert.deepEqual(game.errors, []);
  });
});

describe('copies of the save', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lanechase-copies-'));
  after(() => fs.rmSync(folder, { recursive: true, force: true }));
  const record = { currentLevel: 7, currentDiamond: 1234 };
  let exported;

  // The save as the game writes it, by the native program.
  function written() {
    const file = path.join(folder, 'written.game');
    const json = JSON.stringify({
      currentCharacter: 'Slime1',
      ownedCharacters: ['Slime1'],
      bestScore: 0,
      noAds: false,
      audioOn: true,
      ...record,
    });
    execFileSync(lanechase, ['save', 'write', file], { input: json });
    return file;
  }

  // Loads `file` through the page's control, in the menu.
  async function loadCopy(game, file) {
    await game.page.waitForFunction(() => !document.getElementById('copies').hidden);
    await game.page.setInputFiles('#copy-file', file);
  }

  async function saveCopy(game) {
    const [download] = await Promise.all([
      game.page.waitForEvent('download'),
      game.page.click('#save-copy'),
    ]);
    const file = path.join(folder, `copy-${Date.now()}.game`);
    await download.saveAs(file);
    return file;
  }

  const progress = (s) => ({ currentLevel: s.level, currentDiamond: s.diamonds });

  test('a copy saved on one phone, loaded on a fresh one, has its level and diamonds', async () => {
    const first = await openGame();
    try {
      await first.load();
      await toTheMenu(first);
      await loadCopy(first, written());
      const loaded = await first.until('the save', (s) => s.ready && s.frame > 0 && s.level === 7);
      assert.deepEqual(progress(loaded), record);
      await first.until('the menu of level 7', (s) => s.screen === 'menu');
      exported = await saveCopy(first);
      assert.deepEqual(first.errors, []);
    } finally {
      await first.close();
    }
    const fresh = await openGame();
    try {
      await fresh.load();
      await toTheMenu(fresh);
      await loadCopy(fresh, exported);
      const loaded = await fresh.until('the copy', (s) => s.ready && s.frame > 0 && s.level === 7);
      assert.deepEqual(progress(loaded), record);
      assert.deepEqual(fresh.errors, []);
    } finally {
      await fresh.close();
    }
  });

  test('a damaged copy is refused, saying why, and the save stays as it was', async () => {
    const game = await openGame();
    try {
      await game.load();
      await toTheMenu(game);
      await loadCopy(game, exported);
      await game.until('the copy', (s) => s.ready && s.frame > 0 && s.level === 7);
      await game.until('the menu', (s) => s.screen === 'menu');
      const before = fs.readFileSync(await saveCopy(game));
      const damaged = path.join(folder, 'damaged.game');
      fs.writeFileSync(damaged, before.subarray(0, before.length - 40));
      const frame = (await game.state()).frame;
      await loadCopy(game, damaged);
      const refusal = await game.page.waitForFunction(() => {
        const banner = document.querySelector('#copy-said.shown');
        return banner && banner.textContent;
      });
      const refused = /That file was not loaded: it is no Lanechase save \(.+\)/;
      assert.match(await refusal.jsonValue(), refused);
      const now = await game.until('frames going on', (s) => s.frame > frame + 10);
      assert.deepEqual(progress(now), record, 'the game did not load again');
      assert.ok(fs.readFileSync(await saveCopy(game)).equals(before), 'the save is unchanged');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});

describe('a browser without IndexedDB', () => {
  test('says once that progress cannot be kept, and plays', async () => {
    const game = await openGame({
      prepare: (context) =>
        context.addInitScript(() => {
          Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
        }),
    });
    try {
      await game.load();
      assert.equal(await game.page.evaluate(() => typeof indexedDB), 'undefined');
      const shownBanners = () =>
        game.page.evaluate(() => [...document.querySelectorAll('.banner.shown')].map((b) => b.id));
      assert.deepEqual(await shownBanners(), ['unkept']);
      const ok = await game.page.evaluate(() => {
        const box = document.querySelector('#unkept button').getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
      });
      await game.finger.tap(ok.x, ok.y);
      assert.deepEqual(await shownBanners(), [], 'OK closes it');
      await toTheMenu(game);
      // Each switch of the sound is saved; none says it again.
      await game.tap(audioButton);
      await game.until('the sound off', (s) => s.sound === false);
      await game.framesPass(5);
      await game.tap(audioButton);
      await game.until('the sound on', (s) => s.sound === true);
      assert.deepEqual(await shownBanners(), []);
      await game.page.keyboard.press('Enter');
      await game.until('the run to start', (s) => s.started);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});
