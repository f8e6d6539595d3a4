// How soon the web build shows its first frame, against the empty WebGL2 loop's
// (bench/web/EmptyLoop.cpp, built with the same flags): loads each page in turns, every load in
// a fresh profile (nothing cached, no save), and prints the median time from the start of the
// page load to the first frame drawn, and the ratio of the two. Goal: the game within 1.3 times
// the empty loop's. A figure to read, not a check. Usage:
//   node bench/web/startup.mjs [LOADS]   (of each page; default 5)
import { fileURLToPath } from 'node:url';

import { launchChromium, openPhone, serve } from '../../tests/web/harness.mjs';

const loads = Number(process.argv[2] ?? 5);
if (process.argv.length > 3 || !Number.isInteger(loads) || loads < 1) {
  console.error('usage: node bench/web/startup.mjs [LOADS] (a whole number, at least 1)');
  process.exit(2);
}
const goal = 1.3;
const emptyLoop = fileURLToPath(new URL('../../build-web/bench/web/', import.meta.url));

// Watches every animation frame from before the page's own scripts run; the frame after the
// page's first one is at most one display refresh late, for both pages alike.
function watchFirstFrame() {
  const look = () => {
    const game = window.lanechase;
    const drawn = game ? game.state().frame > 0 : (window.Module?.frames ?? 0) > 0;
    if (drawn) {
      window.firstFrameAt = performance.now();
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

async function firstFrame(browser, server) {
  const { context, page } = await openPhone(browser);
  try {
    await page.addInitScript(watchFirstFrame);
    await page.goto(server.url);
    await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 30_000 });
    return await page.evaluate(() => window.firstFrameAt);
  } finally {
    await context.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const pages = await serve();
const loop = await serve({ root: emptyLoop });
const browser = await launchChromium();
const game = [], empty = [];
try {
  // The browser's first load also starts its GPU process: one of each page warms it up.
  await firstFrame(browser, loop);
  for (let i = 0; i < loads; ++i) {
    empty.push(await firstFrame(browser, loop));
    game.push(await firstFrame(browser, pages));
  }
} finally {
  await browser.close();
  await pages.close();
  await loop.close();
}

const gameMs = median(game), emptyMs = median(empty);
const each = (times) => times.map((t) => Math.round(t)).join(', ');
console.log(
  `browser first frame: ${Math.round(gameMs)} ms (floor ${Math.round(emptyMs)} ms, the empty ` +
    `loop's; medians of ${loads} loads: ${each(game)} and ${each(empty)} ms)`,
);
console.log(
  `browser first frame against the empty loop's: ${(gameMs / emptyMs).toFixed(2)} times ` +
    `(goal ${goal})`,
);
