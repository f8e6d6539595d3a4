// How many frames a second the web build draws on a phone's screen in headless Chromium, against
// the least a frame can cost there: the empty WebGL2 loop (bench/web/EmptyLoop.cpp) built with
// the same flags. At pixel ratio 1 and 3, in turns so that both see the same load of the machine:
// the empty loop, then the game in a run played by the autopilot, once its drawing quality has
// had time to adapt. Prints the frame rates, their ratio, the rung the game settled on and the
// game's clock against real time (below 100% the game plays in slow motion), one figure a line,
// with the machine's load (one minute's average) over the turns.
// A figure to read, not a check. Usage:
//   node bench/web/framerate.mjs [SECONDS [ROUNDS]]   (each measurement, default 5; turns, 2)
import os from 'node:os';
import { fileURLToPath } from 'node:url';

import { launchChromium, openPhone, serve } from '../../tests/web/harness.mjs';

const seconds = Number(process.argv[2] ?? 5);
const rounds = Number(process.argv[3] ?? 2);
if (process.argv.length > 4 || !(seconds >= 1 && seconds <= 600) ||
    !(Number.isInteger(rounds) && rounds >= 1 && rounds <= 20)) {
  console.error('usage: node bench/web/framerate.mjs [SECONDS [ROUNDS]] (SECONDS 1 to 600, ' +
                'default 5; ROUNDS 1 to 20, default 2)');
  process.exit(2);
}
const ratios = [1, 3];
// Of the empty loop's frame rate, and of real time.
const frameGoal = 0.8;
const clockGoal = 0.99;
// The ladder steps down within seconds and up only after seconds without a late frame.
const adaptSeconds = 12;
const emptyLoop = fileURLToPath(new URL('../../build-web/bench/web/', import.meta.url));

// Counts the animation frames the page gets; the game draws in each of them.
function countFrames() {
  window.framesSeen = 0;
  const count = () => {
    window.framesSeen += 1;
    requestAnimationFrame(count);
  };
  requestAnimationFrame(count);
}

// Frames a second over `seconds`, and what `state` said at each end.
async function measure(page, state) {
  const look = () =>
    page.evaluate((withState) => ({
      frames: window.framesSeen,
      at: performance.now(),
      state: withState ? window.lanechase.state() : null,
    }), state);
  const start = await look();
  await page.waitForTimeout(seconds * 1000);
  const end = await look();
  const elapsed = (end.at - start.at) / 1000;
  return { fps: (end.frames - start.frames) / elapsed, elapsed, start: start.state, end: end.state };
}

async function empty(browser, server, ratio) {
  const { context, page } = await openPhone(browser, ratio);
  try {
    await page.addInitScript(countFrames);
    await page.goto(server.url);
    await page.waitForFunction(() => window.framesSeen > 10, null, { timeout: 30_000 });
    return await measure(page, false);
  } finally {
    await context.close();
  }
}

async function game(browser, server, ratio) {
  const { context, page } = await openPhone(browser, ratio);
  try {
    await page.addInitScript(countFrames);
    await page.goto(`${server.url}?autopilot`);
    await page.waitForFunction(() => window.lanechase.state().started, null, { timeout: 120_000 });
    await page.waitForTimeout(adaptSeconds * 1000);
    const m = await measure(page, true);
    return { ...m, clock: (m.end.clock - m.start.clock) / m.elapsed, rung: m.end.quality };
  } finally {
    await context.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const pages = await serve();
const loop = await serve({ root: emptyLoop });
const browser = await launchChromium();
const lines = [];
try {
  for (const ratio of ratios) {
    const emptyRuns = [], gameRuns = [];
    const loads = [os.loadavg()[0]];
    for (let round = 0; round < rounds; ++round) {
      emptyRuns.push(await empty(browser, loop, ratio));
      gameRuns.push(await game(browser, pages, ratio));
      loads.push(os.loadavg()[0]);
    }
    const load = `load ${Math.min(...loads).toFixed(1)} to ${Math.max(...loads).toFixed(1)} on ` +
      `${os.cpus().length} cores`;
    const emptyFps = median(emptyRuns.map((r) => r.fps));
    const gameFps = median(gameRuns.map((r) => r.fps));
    const clock = Math.min(...gameRuns.map((r) => r.clock));
    const rungs = gameRuns.map((r) => r.rung).join(', ');
    lines.push(
      `browser frame rate at pixel ratio ${ratio}: ${gameFps.toFixed(1)} frames a second ` +
        `(goal ${(frameGoal * emptyFps).toFixed(1)}, ${frameGoal} of the empty loop's ` +
        `${emptyFps.toFixed(1)}; ${(gameFps / emptyFps).toFixed(2)} of it at rungs ${rungs}; ` +
        `${load})`,
      `browser game clock at pixel ratio ${ratio}: ${(100 * clock).toFixed(1)} % of real time ` +
        `(goal ${100 * clockGoal} %; ${load})`,
    );
  }
} finally {
  await browser.close();
  await pages.close();
  await loop.close();
}
// A 390 x 844 phone; medians of the turns.
for (const line of lines) console.log(line);
