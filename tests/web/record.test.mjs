// The page's run record: the browser build writes down its session as the desktop does, the
// desktop's `lanechase replay` reads it, and plays it again the same or names the frame where
// the two builds part (docs/run-records.md: their maths libraries differ).
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchChromium, openPhone, serve } from './harness.mjs';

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

test('a record of the page replays on the desktop, or names the frame where they part', async () => {
  const { context, page } = await openPhone(browser, 1);
  try {
    await page.goto(`${server.url}?autopilot&seed=4&quality=0`);
    // The first level played to its end.
    await page.waitForFunction(() => {
      const state = window.lanechase.state();
      return state.ready && (state.screen === 'win' || state.screen === 'lose');
    }, null, { timeout: 240_000 });
    const bytes = await page.evaluate(() => Array.from(window.lanechase.lastRecord()));
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lanechase-record-'));
    const file = path.join(folder, 'page.run');
    fs.writeFileSync(file, Buffer.from(bytes));
    const replay = spawnSync(lanechase, ['replay', file, '--verify', '--headless'],
                             { encoding: 'utf8', timeout: 120_000 });
    fs.rmSync(folder, { recursive: true, force: true });
    assert.match(replay.stderr, /^lanechase replay: the record was played in the browser/);
    if (replay.status === 1) {
      assert.match(replay.stderr, /the replay diverges at frame \d+: the replay has the runner at/);
    } else {
      assert.equal(replay.status, 0, replay.stderr);
    }
    console.log(`# ${bytes.length} bytes recorded; the desktop's replay: ` +
                (replay.status === 0 ? 'the same to the last checkpoint'
                                     : replay.stderr.split('\n')[1]));
  } finally {
    await context.close();
  }
});
