// Races by link: a win on one phone gives a link; another phone opens it, races the run as a
// ghost on a save in memory and keeps its stored save byte for byte; links too damaged or too
// large to read say so and the game opens as it was. Run by scripts/web-test.
import assert from 'node:assert/strict';
import zlib from 'node:zlib';
import { after, before, describe, test } from 'node:test';

import {
  audioButton,
  launchChromium,
  levelTimeout,
  openPhone,
  playButton,
  serve,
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

// The stored files' bytes alone: the own game stores its save as it starts, the same bytes at a
// new time.
const contents = (stored) => JSON.stringify(Object.values(JSON.parse(stored)).flat()
  .map(([file, value]) => [file, value.contents]));

async function phoneGame() {
  const phone = await openPhone(browser, 1);
  const { page, finger } = phone;
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const game = {
    ...phone,
    errors,
    state: () => page.evaluate(() => window.lanechase.state()),
    async until(what, check, timeout = 60_000) {
      const start = Date.now();
      for (;;) {
        const now = await game.state().catch(() => null);
        if (now && check(now)) return now;
        if (Date.now() - start > timeout) {
          assert.fail(`${what}: not within ${timeout} ms; the game says ${JSON.stringify(now)}`);
        }
        await page.waitForTimeout(50);
      }
    },
    async tap(path) {
      const at = await (await page.waitForFunction((p) => window.lanechase.where(p), path)).jsonValue();
      await finger.tap(at.x, at.y);
    },
    // Taps a page control (a button of the page, not of the game) once it shows.
    async press(selector) {
      const button = await page.waitForSelector(selector, { state: 'visible' });
      const box = await button.boundingBox();
      await finger.tap(box.x + box.width / 2, box.y + box.height / 2);
    },
    // Every record of every IndexedDB database of the page, bytes and times as stored.
    stored: () => page.evaluate(async () => {
      const all = {};
      for (const { name } of await indexedDB.databases()) {
        const db = await new Promise((resolve, reject) => {
          const open = indexedDB.open(name);
          open.onsuccess = () => resolve(open.result);
          open.onerror = () => reject(open.error);
        });
        for (const store of db.objectStoreNames) {
          const read = db.transaction(store).objectStore(store);
          const [keys, values] = await Promise.all(['getAllKeys', 'getAll'].map((call) =>
            new Promise((resolve) => { read[call]().onsuccess = (e) => resolve(e.target.result); })));
          all[`${name}/${store}`] = keys.map((key, i) => {
            const value = values[i];
            const contents = value && value.contents ? Array.from(value.contents) : null;
            return [String(key), { ...value, contents }];
          });
        }
        db.close();
      }
      return JSON.stringify(all);
    }),
  };
  return game;
}

describe('a race by link', () => {
  let sender, receiver, link;
  before(async () => {
    sender = await phoneGame();
    receiver = await phoneGame();
  });
  after(async () => {
    await sender?.context.close();
    await receiver?.context.close();
  });

  test('a win gives a link that carries the run', async () => {
    await sender.page.goto(`${server.url}?autopilot&seed=4&quality=0`);
    const started = await sender.until('the game', (s) => s.ready && s.frame > 0);
    assert.equal(started.shareable, false);
    assert.equal(await sender.page.isVisible('#race-copy'), false);
    await sender.until('the autopilot to win level 1', (s) => s.screen === 'win', levelTimeout);
    await sender.press('#race-copy');
    const shown = await sender.page.waitForFunction(
      () => document.getElementById('race-link').value);
    link = await shown.jsonValue();
    const fragment = new URL(link).hash;
    assert.match(fragment, /^#race=[A-Za-z0-9_-]+$/);
    assert.ok(fragment.length < 8192, `${fragment.length} letters`);
    console.log(`# the link of a level 1 win: ${link.length} letters`);
  });

  test('another phone races it as a ghost and keeps its stored save byte for byte', async () => {
    assert.ok(link, 'the sender has a link');
    await receiver.page.goto(`${server.url}?quality=0`);
    await receiver.until('the game', (s) => s.ready && s.frame > 0);
    await receiver.tap(playButton);
    const was = await receiver.until('the menu', (s) => s.screen === 'menu');
    await receiver.tap(audioButton);
    // The switch starts its store in the frame it happens, so once it shows, the store that
    // ends last holds it.
    await receiver.until('the sound to switch', (s) => s.sound !== was.sound);
    const own = await receiver.until('the sound setting stored', (s) => s.saves > 0 && !s.saving);
    const before = await receiver.stored();
    assert.notEqual(before, '{}');

    await receiver.page.goto(`${server.url}?autopilot&quality=0${new URL(link).hash}`);
    await receiver.press('#race-yes');
    assert.equal(new URL(receiver.page.url()).hash, '', 'a reload opens the own game');
    const raced = await receiver.until('the ghost on the course',
                                       (s) => s.ready && s.race && s.started && s.ghost);
    assert.equal(raced.level, 1);
    const over = await receiver.until('the race to end',
                                      (s) => s.screen === 'win' || s.screen === 'lose',
                                      levelTimeout);
    await receiver.page.waitForSelector('#race-over', { state: 'visible' });
    assert.equal(over.saves, 0, 'nothing stored during the race');
    assert.equal(await receiver.page.isVisible('#race-copy'), false);
    assert.equal(await receiver.stored(), before);

    await receiver.press('#race-back');
    const back = await receiver.until('the own game again', (s) => s.ready && s.frame > 0 && !s.race);
    assert.equal(back.level, own.level);
    assert.equal(back.sound, own.sound);
    await receiver.until('the own game stored', (s) => !s.saving);
    assert.equal(contents(await receiver.stored()), contents(before));
  });

  test('"No thanks" opens the own game and stores nothing of the link', async () => {
    const before = await receiver.stored();
    await receiver.page.goto('about:blank');
    await receiver.page.goto(`${server.url}?quality=0${new URL(link).hash}`);
    await receiver.press('#race-no');
    const opened = await receiver.until('the own game', (s) => s.ready && s.frame > 0);
    assert.equal(opened.race, false);
    assert.equal(opened.ghost, false);
    assert.equal(new URL(receiver.page.url()).hash, '');
    await receiver.until('the own game stored', (s) => !s.saving);
    assert.equal(contents(await receiver.stored()), contents(before));
  });

  const bomb = zlib.deflateRawSync(Buffer.alloc(100_000)).toString('base64url');
  const damaged = 'That race link is damaged. The game opens as it was.';
  const tooLong = "That race link is too long to be one of the game's. The game opens as it was.";
  const faults = [
    { name: 'cut short', text: () => new URL(link).hash.slice(6, 6 + (link.length >> 2)),
      says: damaged, note: /damaged/ },
    { name: 'not base64url', text: () => 'no*such.link', says: damaged, note: /damaged/ },
    { name: 'a payload of the wrong kind', text: () => zlib.deflateRawSync(Buffer.from('LCRUN, a run record'))
      .toString('base64url'), says: damaged, note: /damaged: not a race link/ },
    { name: 'over the cap', text: () => 'A'.repeat(9000), says: tooLong, note: /too large: 9000 letters/ },
    { name: 'inflating past the cap', text: () => bomb, says: tooLong,
      note: /too large: over 16384 bytes/ },
  ];
  for (const fault of faults) {
    test(`a link ${fault.name} says so and the game opens as it was`, async () => {
      // A page of its own: only the fragment differs from the last, which would not load again.
      await receiver.page.goto('about:blank');
      const note = receiver.page.waitForEvent('console', {
        predicate: (m) => m.type() === 'warning' && /race link/.test(m.text()),
      });
      await receiver.page.goto(`${server.url}?quality=0#race=${fault.text()}`);
      const said = await receiver.page.waitForSelector('#race-fault', { state: 'visible' });
      // The player's words on the page, the reader's in the console.
      assert.equal(await said.$eval('.notice-text', (e) => e.textContent), fault.says);
      assert.match((await note).text(), fault.note);
      const opened = await receiver.until('the game', (s) => s.ready && s.frame > 0);
      assert.equal(opened.race, false);
      assert.equal(opened.level, 1);
      assert.ok(['menu', 'tutorial'].includes(opened.screen), opened.screen);
      await receiver.press('#race-ok');
      await receiver.page.waitForSelector('#race-fault', { state: 'detached' });
    });
  }

  test('the pages show no errors', () => {
    assert.deepEqual([...sender.errors, ...receiver.errors], []);
  });
});
