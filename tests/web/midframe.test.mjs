// A record the page hands over at any moment replays on the desktop: asked for inside a touch
// handler (the touch heard, the step it comes before not yet run) and inside a visibilitychange
// handler (the page hiding, the natural moment to keep it), each is read by the desktop's
// `lanechase replay --verify`, which plays it to its last checkpoint or names the frame where the
// builds' maths libraries part (docs/run-records.md), never refuses it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { gameOn, launchChromium, openPhone, phone, playButton, serve } from './harness.mjs';

const lanechase = process.env.LANECHASE ??
  fileURLToPath(new URL('../../build/src/app/lanechase', import.meta.url));

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test('a record asked for inside a touch handler or as the page hides replays on the desktop',
     async () => {
  const game = gameOn(server, await openPhone(browser, 1));
  const { page, finger } = game;
  try {
    await game.load('?seed=4&quality=0');
    // Listeners of the page's own, heard after the game's (the canvas's touch listener comes
    // first, as does the one the game set on the document before).
    await page.evaluate(() => {
      window.taken = {};
      // The last touch's: the one that starts the run.
      document.addEventListener('touchstart', () => {
        window.taken.touch = Array.from(window.lanechase.lastRecord());
      });
      document.addEventListener('visibilitychange', () => {
        window.taken.hide = Array.from(window.lanechase.lastRecord());
      });
    });
    await game.tap(playButton);
    // A touch on the menu starts the run.
    await finger.down(phone.width / 2, phone.height / 2);
    await game.until('the run to start', (s) => s.started);
    await finger.move(phone.width / 2 + 60, phone.height / 2);
    await finger.up();
    await game.framesPass(60);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const taken = await page.evaluate(() => window.taken);
    assert.deepEqual(Object.keys(taken).sort(), ['hide', 'touch']);

    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lanechase-midframe-'));
    try {
      for (const [moment, bytes] of Object.entries(taken)) {
        const file = path.join(folder, `${moment}.run`);
        fs.writeFileSync(file, Buffer.from(bytes));
        const replay = spawnSync(lanechase, ['replay', file, '--verify', '--headless'],
                                 { encoding: 'utf8', timeout: 120_000 });
        assert.match(replay.stderr, /^lanechase replay: the record was played in the browser/,
                     `${moment}: ${replay.stderr}`);
        if (replay.status === 1) {
          assert.match(replay.stderr, /the replay diverges at frame \d+: the replay has the runner/,
                       `${moment}: ${replay.stderr}`);
        } else {
          assert.equal(replay.status, 0, `${moment}: ${replay.stderr}`);
        }
        console.log(`# asked for in the ${moment} handler: ${bytes.length} bytes; the desktop's ` +
                    `replay: ${replay.status === 0 ? 'the same to the last checkpoint'
                                                   : replay.stderr.split('\n')[1]}`);
      }
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
    assert.deepEqual(game.errors, []);
  } finally {
    await game.close();
  }
});
