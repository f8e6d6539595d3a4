// One tab at a time: the heartbeat lock between tabs on one fake localStorage and clock, and the
// tab's states around a fake lock whose word goes through a fake channel.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { heartbeatLock, oneTab } from '../../../web/tabs.js';

// Tabs sharing a storage: each setItem is heard by the other tabs' `storage` listeners, as a
// browser does; the clock moves only when told, running the timers it passes.
function browser() {
  const items = new Map();
  const tabs = [];
  let time = 0;
  const timers = new Set();
  const world = {
    now: () => time,
    // Every tab so far asleep in the background: their timers stop.
    sleep: () => timers.clear(),
    advance(ms) {
      const end = time + ms;
      for (;;) {
        const due = [...timers].filter((t) => t.next <= end).sort((a, b) => a.next - b.next)[0];
        if (!due) break;
        time = due.next;
        due.next += due.ms;
        due.act();
      }
      time = end;
    },
    tab(me) {
      const listeners = { storage: new Set(), pagehide: new Set() };
      const storage = {
        getItem: (key) => (items.has(key) ? items.get(key) : null),
        setItem(key, value) {
          items.set(key, String(value));
          for (const other of tabs) {
            if (other !== listeners) for (const l of other.storage) l({ key, newValue: String(value) });
          }
        },
        removeItem(key) {
          items.delete(key);
          for (const other of tabs) {
            if (other !== listeners) for (const l of other.storage) l({ key, newValue: null });
          }
        },
      };
      tabs.push(listeners);
      const lock = heartbeatLock('game', {
        storage,
        now: world.now,
        every(ms, act) {
          const timer = { ms, act, next: time + ms };
          timers.add(timer);
          return () => timers.delete(timer);
        },
        on(type, handler) {
          listeners[type].add(handler);
          return () => listeners[type].delete(handler);
        },
        me,
      });
      lock.hide = () => [...listeners.pagehide].forEach((l) => l());
      return lock;
    },
  };
  return world;
}

const settle = () => new Promise((resolve) => setImmediate(resolve));

describe('the heartbeat lock', () => {
  test('the first tab holds it; a second gets none without waiting', async () => {
    const world = browser();
    const first = world.tab('a');
    const second = world.tab('b');
    const release = await first.hold(false);
    assert.equal(typeof release, 'function');
    assert.equal(await second.hold(false), null);
    assert.ok(first.held());
    assert.ok(!second.held());
  });

  test('a waiting tab takes it once the holder lets go, and the holder knows', async () => {
    const world = browser();
    const first = world.tab('a');
    const second = world.tab('b');
    const release = await first.hold(false);
    let got = null;
    second.hold(true, new AbortController().signal).then((r) => (got = r));
    world.advance(5000);
    await settle();
    assert.equal(got, null, 'the beating holder keeps it');
    release();
    await settle();
    assert.equal(typeof got, 'function');
    assert.ok(second.held());
    assert.ok(!first.held());
  });

  const gone = [
    { name: 'a holder that stopped beating ten seconds ago', after: 10_000, free: true },
    { name: 'a holder that stopped beating under ten seconds ago', after: 9_999, free: false },
  ];
  for (const c of gone) {
    test(`${c.name} ${c.free ? 'no longer holds' : 'still holds'} it`, async () => {
      const world = browser();
      const first = world.tab('a');
      await first.hold(false);
      // Asleep, it leaves its mark as it was.
      world.sleep();
      world.advance(c.after);
      const second = world.tab('b');
      const got = await second.hold(false);
      assert.equal(got !== null, c.free);
    });
  }

  test('a page that goes clears its mark; a call-off ends a wait with none', async () => {
    const world = browser();
    const first = world.tab('a');
    const second = world.tab('b');
    await first.hold(false);
    const asked = new AbortController();
    const waited = second.hold(true, asked.signal);
    asked.abort();
    assert.equal(await waited, null);
    first.hide();
    assert.equal(typeof (await second.hold(false)), 'function');
  });

  test('a word asked is heard by the other tabs each time, not by the one asking', () => {
    const world = browser();
    const first = world.tab('a');
    const second = world.tab('b');
    const heard = [];
    first.onAsked(() => heard.push('a'));
    second.onAsked(() => heard.push('b'));
    first.ask();
    first.ask();
    assert.deepEqual(heard, ['b', 'b']);
  });
});

// A lock for one tab among others: the others' asks come through `channel.ask()`.
function fakeLock({ free = true } = {}) {
  const lock = { free, holds: 0, asked: 0, heard: null, release: null, waiting: null };
  lock.hold = (wait, signal) => {
    if (lock.free) {
      lock.free = false;
      lock.holds += 1;
      return Promise.resolve((lock.release = () => (lock.free = true)));
    }
    if (!wait) return Promise.resolve(null);
    return new Promise((resolve) => {
      lock.waiting = () => {
        lock.free = false;
        resolve(() => (lock.free = true));
      };
      signal.addEventListener('abort', () => resolve(null));
    });
  };
  lock.held = () => true;
  lock.ask = () => (lock.asked += 1);
  lock.onAsked = (handler) => (lock.heard = handler);
  return lock;
}

function fakeFolder() {
  const folder = { loaded: false, loads: 0, pending: [] };
  folder.load = (done) => {
    folder.loads += 1;
    folder.loaded = true;
    done();
  };
  // Stores still running hold the callback until `finish()`.
  folder.busy = false;
  folder.settled = (callback) => (folder.busy ? folder.pending.push(callback) : callback());
  folder.finish = () => {
    folder.busy = false;
    folder.pending.splice(0).forEach((c) => c());
  };
  return folder;
}

function tabOf({ lock, folder = fakeFolder(), resumed = false }) {
  const seen = [];
  const remembered = [];
  let reloads = 0;
  const tab = oneTab({
    lock,
    folder,
    resumed,
    remember: (playing) => remembered.push(playing),
    changed: (state) => seen.push(state),
    reload: () => (reloads += 1),
  });
  return { tab, seen, remembered, folder, reloads: () => reloads };
}

describe('the tab', () => {
  test('alone, it takes the lock, loads the folder and plays', async () => {
    const { tab, seen, folder } = tabOf({ lock: fakeLock() });
    await settle();
    assert.deepEqual(seen, ['loading', 'here']);
    assert.equal(folder.loads, 1);
    assert.ok(tab.playsHere());
  });

  test('with another playing, it offers to play here, which reloads a tab that played', async () => {
    const lock = fakeLock({ free: false });
    const { tab, seen, reloads } = tabOf({ lock });
    await settle();
    assert.deepEqual(seen, ['elsewhere']);
    assert.ok(!tab.playsHere());
    tab.playHere();
    assert.equal(lock.asked, 1, 'the tab that plays is asked to let go');
    assert.deepEqual(seen, ['elsewhere', 'waiting']);
    lock.waiting();
    await settle();
    assert.deepEqual(seen.slice(2), ['loading', 'here']);
    assert.equal(reloads(), 0);
  });

  test('asked by another, it stops at once and lets go only once its stores are in', async () => {
    const lock = fakeLock();
    const { tab, seen, folder, remembered } = tabOf({ lock });
    await settle();
    folder.busy = true;
    lock.heard();
    assert.equal(tab.state, 'leaving');
    assert.ok(!tab.playsHere());
    assert.equal(lock.free, false, 'the lock is held while a store runs');
    folder.finish();
    assert.equal(lock.free, true);
    assert.deepEqual(seen.slice(-2), ['leaving', 'elsewhere']);
    assert.deepEqual(remembered.slice(-2), [false, false]);
    // Having played, it holds a stale save: playing here again loads the page again.
    tab.playHere();
    assert.equal(tab.state, 'waiting');
  });

  test('a reloaded tab that played waits for the lock it let go', async () => {
    const lock = fakeLock({ free: false });
    const { seen } = tabOf({ lock, resumed: true });
    assert.deepEqual(seen, ['waiting']);
    assert.equal(lock.asked, 1);
    lock.waiting();
    await settle();
    assert.deepEqual(seen, ['waiting', 'loading', 'here']);
  });

  test('a tab waiting that is asked by a third gives way to it', async () => {
    const lock = fakeLock({ free: false });
    const { seen } = tabOf({ lock, resumed: true });
    lock.heard();
    assert.deepEqual(seen, ['waiting', 'elsewhere']);
  });

  test('asked while it asks whether one plays, it gives way even if the lock was free', async () => {
    const lock = fakeLock();
    const { seen } = tabOf({ lock });
    lock.heard();
    await settle();
    assert.deepEqual(seen, ['elsewhere']);
    assert.equal(lock.free, true);
  });

  test('restart works only where it plays, and reloads once the stores are in', async () => {
    const lock = fakeLock({ free: false });
    const away = tabOf({ lock });
    await settle();
    assert.equal(away.tab.restart(), false);
    const here = tabOf({ lock: fakeLock() });
    await settle();
    here.folder.busy = true;
    assert.equal(here.tab.restart(), true);
    assert.equal(here.tab.state, 'restarting');
    assert.equal(here.reloads(), 0);
    here.folder.finish();
    assert.equal(here.reloads(), 1);
  });

  test('a tab whose mark another took stops before its next frame', async () => {
    const lock = fakeLock();
    const { tab, seen } = tabOf({ lock });
    await settle();
    lock.held = () => false;
    assert.equal(tab.playsHere(), false);
    assert.equal(seen.at(-1), 'elsewhere');
  });
});
