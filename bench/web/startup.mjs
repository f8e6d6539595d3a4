// How soon the web build shows its first frame: loads web/dist/ in headless Chromium a few
// times, each in a fresh profile (nothing cached, no save), and prints the time from the start
// of the page load to the first frame drawn. Goal: within one second. Usage:
//   node bench/web/startup.mjs [LOADS]
import { launchChromium, openPhone, serve } from '../../tests/web/harness.mjs';

const loads = Number(process.argv[2] ?? 5);
if (!Number.isInteger(loads) || loads < 1) {
  console.error('usage: node bench/web/startup.mjs [LOADS] (a whole number, at least 1)');
  process.exit(2);
}

const server = await serve();
const browser = await launchChromium();
const times = [];
try {
  for (let i = 0; i < loads; ++i) {
    const { context, page } = await openPhone(browser);
    // Watches every animation frame from before the page's own scripts run; the frame after
    // the game's first one is at most one display refresh late.
    await page.addInitScript(() => {
      const look = () => {
        const game = window.lanechase;
        if (game && game.state().frame > 0) {
          window.firstFrameAt = performance.now();
          return;
        }
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await page.goto(server.url);
    await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 30_000 });
    times.push(await page.evaluate(() => window.firstFrameAt));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}

const sorted = [...times].sort((a, b) => a - b);
const median = sorted[Math.floor(sorted.length / 2)];
const shown = times.map((t) => `${Math.round(t)}`).join(', ');
console.log(
  `web start-up: first frame ${Math.round(median)} ms after the page load (median of ${loads}; ` +
    `each: ${shown} ms; the first load also starts the browser's GPU process); goal 1000 ms`,
);
