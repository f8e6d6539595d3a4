// The checks a file goes through before it replaces the save, in their order.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { mostSaveBytes, readCopy } from '../../../web/copies.js';

const file = (bytes, { size = bytes.length, unreadable = false } = {}) => ({
  size,
  arrayBuffer: async () => {
    if (unreadable) throw new Error('gone');
    return Uint8Array.from(bytes).buffer;
  },
});
const save = [76, 67, 1, 2, 3];
const reader = (bytes) => (bytes[0] === 76 ? '' : 'not a save file');

const cases = [
  { name: 'a save, kept, in the tab that plays', file: file(save), why: '', bytes: save },
  { name: 'a file far too large, before it is read', file: file([], { size: mostSaveBytes + 1 }),
    why: 'it is far larger than any save' },
  { name: 'a file that cannot be read', file: file(save, { unreadable: true }),
    why: 'it could not be read' },
  { name: 'a file the game refuses', file: file([1, 2]),
    why: 'it is no Lanechase save (not a save file)' },
  { name: 'a save where nothing is kept', file: file(save), kept: false,
    why: 'this browser keeps no progress here' },
  { name: 'a save in a tab that does not play', file: file(save), playsHere: false,
    why: 'another tab plays' },
  { name: 'a file the game refuses, in a tab that does not play', file: file([1]),
    playsHere: false, why: 'it is no Lanechase save (not a save file)' },
];
for (const c of cases) {
  test(`${c.name}: ${c.why || 'loaded'}`, async () => {
    const checked = [];
    const copy = await readCopy(c.file, {
      check: (bytes) => {
        checked.push(bytes);
        return reader(bytes);
      },
      kept: () => c.kept ?? true,
      playsHere: () => c.playsHere ?? true,
    });
    assert.equal(copy.why, c.why);
    assert.deepEqual(copy.bytes && Array.from(copy.bytes), c.bytes);
    if (c.file.size > mostSaveBytes) assert.equal(checked.length, 0, 'not read at all');
  });
}
