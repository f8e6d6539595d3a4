// What the browser test and the start-up benchmark share: Debian's Chromium opening the page as
// a phone held upright, touched through the DevTools protocol (real touch events, never mouse
// ones).
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';

export { serve } from '../../web/serve.mjs';

function chromiumOnPath() {
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(folder, 'chromium');
    if (folder && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH: scripts/setup installs it');
}

export function launchChromium() {
  const args = [
    // No GPU here: WebGL2 is drawn by SwiftShader, which Chromium asks to be allowed.
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    // As on a phone: sound may start only after a gesture.
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumOnPath(), headless: true, args });
}

export const phone = { width: 390, height: 844, deviceScaleFactor: 2 };

// A fresh profile (empty storage) with a phone's screen and touch, at the given pixel ratio, and
// its first tab.
export async function openPhone(browser, deviceScaleFactor = phone.deviceScaleFactor) {
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
  });
  return { context, ...(await openTab(context)) };
}

// Another tab of the same phone (it shares the storage), with a finger of its own.
export async function openTab(context) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const finger = {
    down: (x, y) => touch('touchStart', [{ x, y, id: 1 }]),
    move: (x, y) => touch('touchMove', [{ x, y, id: 1 }]),
    up: () => touch('touchEnd', []),
    async tap(x, y) {
      await finger.down(x, y);
      await finger.up();
    },
  };
  return { page, finger };
}
