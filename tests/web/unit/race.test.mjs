// The race link's codec: a payload through a link and back, and each kind of bad link refused
// with its reason.
import assert from 'node:assert/strict';
import zlib from 'node:zlib';
import { test } from 'node:test';

import {
  fromBase64Url,
  maxLinkText,
  maxPayload,
  readLink,
  toBase64Url,
  writeLink,
} from '../../../web/race.js';

test('bytes go to base64url and back, with no letter a link would spoil', () => {
  for (const bytes of [[], [0], [251, 255, 190], Array.from({ length: 256 }, (_, i) => i)]) {
    const text = toBase64Url(Uint8Array.from(bytes));
    assert.match(text, /^[A-Za-z0-9_-]*$/);
    assert.equal(text, Buffer.from(bytes).toString('base64url'));
    assert.deepEqual(Array.from(fromBase64Url(text)), bytes);
  }
});

test('a payload written as a link reads back the same, deflated as zlib inflates it', async () => {
  const payload = Uint8Array.from({ length: 3000 }, (_, i) => (i * 7) % 13);
  const text = await writeLink(payload);
  assert.ok(text.length < payload.length / 4, `${text.length} letters`);
  assert.deepEqual(zlib.inflateRawSync(Buffer.from(text, 'base64url')), Buffer.from(payload));
  assert.deepEqual(await readLink(text), payload);
});

const deflated = (bytes) => zlib.deflateRawSync(Buffer.from(bytes)).toString('base64url');
const faults = [
  { name: 'over the cap of letters', text: 'A'.repeat(maxLinkText + 1),
    says: `too large: ${maxLinkText + 1} letters, a link holds at most ${maxLinkText}` },
  { name: 'with letters of no link', text: 'no*such.link',
    says: 'damaged: it holds letters no link is made of' },
  { name: 'not deflated', text: Buffer.from('plain text').toString('base64url'),
    says: 'damaged: it does not inflate' },
  { name: 'inflating past the cap', text: deflated(Buffer.alloc(100_000)),
    says: `too large: over ${maxPayload} bytes inflated` },
];
for (const fault of faults) {
  test(`a link ${fault.name} is refused`, async () => {
    await assert.rejects(readLink(fault.text), { message: fault.says });
  });
}

test('a payload of exactly the cap is read', async () => {
  const text = deflated(Buffer.alloc(maxPayload, 1));
  assert.equal((await readLink(text)).length, maxPayload);
});
