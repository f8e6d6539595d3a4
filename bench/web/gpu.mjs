// What the software GPU pays for each frame the web build draws: the CPU time of Chromium's GPU
// process (SwiftShader draws there) a frame, from the browser's own process accounting
// (SystemInfo.getProcessInfo), over SECONDS of a run the autopilot plays at each pinned rung of
// the quality ladder, at pixel ratio 3 on a 390 x 844 phone. Held against the empty WebGL2 loop
// (bench/web/EmptyLoop.cpp, the same flags) at full resolution (1170 x 2532), measured in turns
// with each rung so that both see the same load; the machine's load is printed with each pair.
// A figure to read, not a check. Usage:
//   node bench/web/gpu.mjs [SECONDS [RUNGS]]   (each measurement, default 10; RUNGS a comma list,
//                                              default 0,1,2,3,4,5)
import os from 'node:os';
import { fileURLToPath } from 'node:url';

import { launchChromium, openPhone, serve } from '../../tests/web/harness.mjs';

const seconds = Number(process.argv[2] ?? 10);
const rungs = (process.argv[3] ?? '0,1,2,3,4,5').split(',').map(Number);
if (process.argv.length > 4 || !(seconds >= 1 && seconds <= 600) ||
    !rungs.every((r) => Number.isInteger(r) && r >= 0 && r <= 5)) {
  console.error('usage: node bench/web/gpu.mjs [SECONDS [RUNGS]] (SECONDS 1 to 600, default 10; ' +
                'RUNGS a comma list of 0 to 5, default all)');
  process.exit(2);
}
const ratio = 3;
// Of the empty loop's GPU time a frame, by rung; rungs without one are shown beside it.
const goals = new Map([[0, 1.5], [2, 4]]);
// The first seconds of a run build the course and warm the assets up.
const settleSeconds = 5;
const emptyLoop = fileURLToPath(new URL('../../build-web/bench/web/', import.meta.url));

function countFrames() {
  window.framesSeen = 0;
  const count = () => {
    window.framesSeen += 1;
    requestAnimationFrame(count);
  };
  requestAnimationFrame(count);
}

// The GPU process's CPU time so far, in seconds.
async function gpuTime(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type === 'GPU').reduce((sum, p) => sum + p.cpuTime, 0);
}

// GPU milliseconds a frame and frames a second over `seconds`.
async function measure(cdp, page) {
  const look = async () => ({
    gpu: await gpuTime(cdp),
    ...(await page.evaluate(() => ({ frames: window.framesSeen, at: performance.now() }))),
  });
  const start = await look();
  await page.waitForTimeout(seconds * 1000);
  const end = await look();
  const frames = end.frames - start.frames;
  return { ms: (1000 * (end.gpu - start.gpu)) / frames, fps: (1000 * frames) / (end.at - start.at) };
}

async function empty(browser, cdp, server) {
  const { context, page } = await openPhone(browser, ratio);
  try {
    await page.addInitScript(countFrames);
    await page.goto(server.url);
    await page.waitForFunction(() => window.framesSeen > 10, null, { timeout: 30_000 });
    return await measure(cdp, page);
  } finally {
    await context.close();
  }
}

async function game(browser, cdp, server, rung) {
  const { context, page } = await openPhone(browser, ratio);
  try {
    await page.addInitScript(countFrames);
    await page.goto(`${server.url}?autopilot&quality=${rung}`);
    await page.waitForFunction(() => window.lanechase?.state().started, null, { timeout: 120_000 });
    await page.waitForTimeout(settleSeconds * 1000);
    return await measure(cdp, page);
  } finally {
    await context.close();
  }
}

const load = () => os.loadavg()[0].toFixed(1);
const pages = await serve();
const loop = await serve({ root: emptyLoop });
const browser = await launchChromium();
const cdp = await browser.newBrowserCDPSession();
const lines = [];
try {
  for (const rung of rungs) {
    const before = load();
    const e = await empty(browser, cdp, loop);
    const g = await game(browser, cdp, pages, rung);
    const times = g.ms / e.ms;
    const goal = goals.has(rung) ? `goal ${goals.get(rung)} times` : 'no goal';
    lines.push(
      `browser GPU time a frame at rung ${rung}: ${g.ms.toFixed(1)} ms at ${g.fps.toFixed(1)} ` +
        `frames a second, ${times.toFixed(2)} times the empty loop's ${e.ms.toFixed(1)} ms at ` +
        `${e.fps.toFixed(1)} (${goal}; load ${before} to ${load()} on ${os.cpus().length} cores)`,
    );
  }
} finally {
  await browser.close();
  await pages.close();
  await loop.close();
}
for (const line of lines) console.log(line);
