// The download's progress: the wasm's bytes counted as they come, against the size the build
// gives.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { counted } from '../../../web/loader.js';

// A response whose body comes in the given parts.
function response(parts, headers = {}) {
  const body = new ReadableStream({
    start(stream) {
      for (const part of parts) stream.enqueue(Uint8Array.from(part));
      stream.close();
    },
  });
  return new Response(body, { headers });
}

test('each part moves the bar by its share of the whole, and the bytes pass unchanged', async () => {
  const heard = [];
  const passed = counted(response([[1, 2], [3], [4, 5, 6, 7]]), 8, (share) => heard.push(share));
  assert.ok(passed instanceof Response);
  assert.equal(passed.headers.get('content-type'), 'application/wasm');
  assert.deepEqual([...new Uint8Array(await passed.arrayBuffer())], [1, 2, 3, 4, 5, 6, 7]);
  assert.deepEqual(heard, [2 / 8, 3 / 8, 7 / 8]);
});

test('more bytes than the build said (a stale size) hold the bar at its end', async () => {
  const heard = [];
  await counted(response([[1, 2, 3], [4, 5]]), 4, (share) => heard.push(share)).arrayBuffer();
  assert.deepEqual(heard, [3 / 4, 1]);
});

const whole = [
  { name: 'no size known', total: 0, streams: true },
  { name: 'a browser that cannot compile a stream', total: 3, streams: false },
];
for (const c of whole) {
  test(`with ${c.name} the download comes whole, with no progress`, async () => {
    const heard = [];
    const passed = await counted(response([[9, 8], [7]]), c.total, (s) => heard.push(s), c.streams);
    assert.ok(passed instanceof ArrayBuffer);
    assert.deepEqual([...new Uint8Array(passed)], [9, 8, 7]);
    assert.deepEqual(heard, []);
  });
}
