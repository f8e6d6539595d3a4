// Lighthouse's mobile performance audit of the page (its default: a mid-range phone, simulated
// slow 4G and CPU throttling), run with Debian's Chromium drawing through SwiftShader as the
// other browser figures are: the performance score and the total blocking time beside their
// goals, and the times it derives them from. A figure to read, not a check. Lighthouse is pinned
// in package.json ("benchDependencies") and installed by bench/run. Usage:
//   node bench/web/lighthouse.mjs
import fs from 'node:fs';
import path from 'node:path';

import { launch } from 'chrome-launcher';
import lighthouse from 'lighthouse';

import { serve } from '../../web/serve.mjs';

if (process.argv.length > 2) {
  console.error('usage: node bench/web/lighthouse.mjs');
  process.exit(2);
}
const scoreGoal = 95;
const blockingGoal = 200;

function chromiumOnPath() {
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(folder, 'chromium');
    if (folder && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH: scripts/setup installs it');
}

const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
// Chromium's sandbox refuses to run as root; anyone else keeps it.
if (process.getuid?.() === 0) flags.push('--no-sandbox');
const server = await serve();
const chrome = await launch({ chromePath: chromiumOnPath(), chromeFlags: flags });
let audits, score;
try {
  const result = await lighthouse(server.url, {
    port: chrome.port,
    output: 'json',
    logLevel: 'error',
    onlyCategories: ['performance'],
  });
  ({ audits } = result.lhr);
  score = result.lhr.categories.performance.score;
} finally {
  await chrome.kill();
  await server.close();
}
const ms = (id) => Math.round(audits[id].numericValue);
console.log(`Lighthouse mobile performance: ${Math.round(100 * score)} (goal ${scoreGoal})`);
console.log(
  `Lighthouse total blocking time: ${ms('total-blocking-time')} ms (goal ${blockingGoal} ms; ` +
    `first contentful paint ${ms('first-contentful-paint')} ms, largest ` +
    `${ms('largest-contentful-paint')} ms, time to interactive ${ms('interactive')} ms)`,
);
