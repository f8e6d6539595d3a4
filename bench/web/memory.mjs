// How much memory the web build's wasm holds through a session: the page plays LEVELS levels
// with the autopilot in headless Chromium, and the size of its memory is read at the first
// frame and every half second after. Goal: it never grows past the size it started with (a
// growth copies the whole heap, a stall on a phone, and may fail there). A figure to read, not
// a check. Usage: node bench/web/memory.mjs [LEVELS]   (default 30)
import { launchChromium, openPhone, serve } from '../../tests/web/harness.mjs';

const levels = Number(process.argv[2] ?? 30);
if (process.argv.length > 3 || !Number.isInteger(levels) || levels < 1) {
  console.error('usage: node bench/web/memory.mjs [LEVELS] (a whole number, at least 1)');
  process.exit(2);
}
// Far more than a level takes even when SwiftShader draws slowly.
const secondsPerLevel = 300;
const mib = (bytes) => (bytes / (1 << 20)).toFixed(1);

const server = await serve();
const browser = await launchChromium();
let initial = 0, largest = 0, ended = 0;
try {
  // Pixel ratio 1: the frames come fastest, and the heap holds nothing of the canvas's size.
  const { context, page } = await openPhone(browser, 1);
  await page.goto(`${server.url}?autopilot`);
  await page.waitForFunction(() => window.lanechase.state().frame > 0, null, { timeout: 30_000 });
  const look = () =>
    page.evaluate(() => ({ bytes: Module.HEAP8.buffer.byteLength, state: window.lanechase.state() }));
  let seen = await look();
  initial = largest = seen.bytes;
  const deadline = Date.now() + levels * secondsPerLevel * 1000;
  let screen = seen.state.screen;
  while (ended < levels && Date.now() < deadline) {
    await page.waitForTimeout(500);
    seen = await look();
    largest = Math.max(largest, seen.bytes);
    const now = seen.state.screen;
    if ((now === 'win' || now === 'lose') && now !== screen) ++ended;
    screen = now;
  }
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
if (ended < levels) console.error(`memory: only ${ended} of ${levels} levels ended in time`);
console.log(
  `browser wasm memory through ${ended} level${ended === 1 ? '' : 's'}: ${mib(largest)} MiB ` +
    `(goal ${mib(initial)} MiB, its size at the first frame)`,
);
