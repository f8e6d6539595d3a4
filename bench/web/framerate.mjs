// How many frames a second the web build draws on a phone's screen in headless Chromium, against
// the least a frame can cost there: the empty WebGL2 loop (bench/web/EmptyLoop.cpp) built with
// the same flags. At pixel ratio 1 and 3, in turns so that both see the same load of the machine:
// the empty loop, then the game in a run played by the autopilot, once its drawing quality has
// had time to adapt. Prints the frame rates, their ratio, the rung the game settled on and the
// game's clock against real time (below 100% the game plays in slow motion). A figure to read,
// not a check. Usage: node bench/web/framerate.mjs [SECONDS] [--against DIR] (each measurement;
// default 5). With --against, another build of the page (a web/dist folder, say one of an older
// commit) takes its turns too, against the same empty loop, so that two builds compare in one run.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, openPhone, serve } from '../../tests/web/harness.mjs';

const usage = 'usage: node bench/web/framerate.mjs [SECONDS] [--against DIR] (1 to 600 s, default 5)';
const words = process.argv.slice(2);
const at = words.indexOf('--against');
const against = at >= 0 ? words.splice(at, 2)[1] : undefined;
const seconds = Number(words[0] ?? 5);
if (words.length > 1 || !(seconds >= 1 && seconds <= 600) || (at >= 0 && !against)) {
  console.error(usage);
  process.exit(2);
}
if (against && !fs.existsSync(path.join(against, 'index.wasm'))) {
  console.error(`framerate: ${against} holds no build of the page (no index.wasm)`);
  process.exit(2);
}
const ratios = [1, 3];
const rounds = 2;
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

const builds = [{ name: 'the game', server: await serve() }];
if (against) builds.push({ name: `against ${against}`, server: await serve({ root: path.resolve(against) }) });
const loop = await serve({ root: emptyLoop });
const browser = await launchChromium();
const lines = [];
try {
  for (const ratio of ratios) {
    const emptyRuns = [];
    const gameRuns = builds.map(() => []);
    for (let round = 0; round < rounds; ++round) {
      emptyRuns.push(await empty(browser, loop, ratio));
      for (const [i, build] of builds.entries())
        gameRuns[i].push(await game(browser, build.server, ratio));
    }
    const emptyFps = median(emptyRuns.map((r) => r.fps));
    lines.push(`pixel ratio ${ratio}: the empty loop ${emptyFps.toFixed(1)} frames a second`);
    for (const [i, build] of builds.entries()) {
      const runs = gameRuns[i];
      const gameFps = median(runs.map((r) => r.fps));
      const clock = Math.min(...runs.map((r) => r.clock));
      const rungs = runs.map((r) => r.rung).join(', ');
      lines.push(
        `  ${build.name} ${gameFps.toFixed(1)} (rungs ${rungs}): ` +
          `${(gameFps / emptyFps).toFixed(2)} of it; ` +
          `its clock ${(100 * clock).toFixed(1)}% of real time (goals 0.8 and 99%)`,
      );
    }
  }
} finally {
  await browser.close();
  for (const build of builds) await build.server.close();
  await loop.close();
}
console.log(`web frame rate, a 390 × 844 phone, medians of ${rounds} turns of ${seconds} s:`);
for (const line of lines) console.log(`  ${line}`);
