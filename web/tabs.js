// One tab plays at a time. Each tab loads the game's folder into its own memory and stores all of
// it back, so two tabs playing at once would store over each other's progress: a tab plays only
// while it holds a lock every tab of the page asks for, loads the folder once it has it, and lets
// go only when another tab asks to play, after its last store is in.

// The lock and the word to the other tabs, in three kinds with the same four calls:
// hold(wait, signal) resolves to a function that lets go, or to null when another tab holds it
// and `wait` is false, or when `signal` called the wait off; held() says whether this tab still
// holds what it took; ask() tells every other tab that this one is about to play, and
// onAsked(handler) hears the others.
// - The Web Locks API with a BroadcastChannel: the browser lets go when a tab closes or crashes.
//   Where storage is refused, the lock is too, and the tab plays alone.
// - Without it (a page served over plain http, which is no secure context, or an older browser),
//   a heartbeat in localStorage (heartbeatLock).
// - Without localStorage either, the tab plays alone.
export function pageLock(name) {
  if (navigator.locks && typeof BroadcastChannel === 'function') {
    const channel = new BroadcastChannel(name);
    return {
      hold: (wait, signal) =>
        new Promise((resolve) => {
          navigator.locks
            .request(name, wait ? { signal } : { ifAvailable: true }, (lock) => {
              if (lock) return new Promise((release) => resolve(release));
              resolve(null);
            })
            .catch((error) => resolve(error.name === 'AbortError' ? null : () => {}));
        }),
      held: () => true,
      ask: () => channel.postMessage('play'),
      onAsked: (handler) => {
        channel.onmessage = handler;
      },
    };
  }
  try {
    localStorage.getItem(name);
  } catch {
    return {
      hold: () => Promise.resolve(() => {}),
      held: () => true,
      ask: () => {},
      onAsked: () => {},
    };
  }
  return heartbeatLock(name, {
    storage: localStorage,
    now: Date.now,
    every: (ms, act) => {
      const id = setInterval(act, ms);
      return () => clearInterval(id);
    },
    on: (type, handler) => {
      addEventListener(type, handler);
      return () => removeEventListener(type, handler);
    },
    me: Math.random().toString(36).slice(2) + Date.now().toString(36),
  });
}

// The lock as a mark in `storage`: the tab that plays marks it every second and clears it when
// it goes (`pagehide`); a mark ten seconds old is from a tab that went without a word, or sleeps
// in the background. Two tabs marking at once leave the last mark, and held() tells the other
// before it runs a frame. `storage` events carry the word between tabs; each word must differ
// from the last to be heard. The clock (`now`, `every`) and the events (`on`) are given, so a
// test can run several tabs on one fake storage.
export function heartbeatLock(name, { storage, now, every, on, me }) {
  const mark = `${name}.lock`;
  const word = `${name}.ask`;
  const beat = 1000;
  const gone = 10000;
  const marker = () => {
    try {
      return JSON.parse(storage.getItem(mark));
    } catch {
      return null;
    }
  };
  const mine = () => marker()?.tab === me;
  const free = () => {
    const at = marker();
    return !at || at.tab === me || !(now() - at.time < gone);
  };
  const take = () => {
    const stamp = () => storage.setItem(mark, JSON.stringify({ tab: me, time: now() }));
    stamp();
    const stopBeating = every(beat, () => {
      if (mine()) stamp();
    });
    let unhear = null;
    const letGo = () => {
      stopBeating();
      unhear();
      if (mine()) storage.removeItem(mark);
    };
    unhear = on('pagehide', letGo);
    return letGo;
  };
  return {
    hold(wait, signal) {
      if (free()) return Promise.resolve(take());
      if (!wait) return Promise.resolve(null);
      return new Promise((resolve) => {
        let stopPolling = null;
        let unhear = null;
        const stop = () => {
          stopPolling();
          unhear();
        };
        const look = () => {
          if (!free()) return;
          stop();
          resolve(take());
        };
        stopPolling = every(beat, look);
        unhear = on('storage', look);
        signal.addEventListener('abort', () => {
          stop();
          resolve(null);
        });
      });
    },
    held: mine,
    ask: () => storage.setItem(word, me + now() + Math.random()),
    onAsked(handler) {
      on('storage', (event) => {
        if (event.key === word && event.newValue) handler();
      });
    },
  };
}

// The tab's states: `asking` whether another tab plays, `waiting` for the lock after asking the
// tab that plays to let go, `loading` the folder, `here` it plays, `leaving` (stopped, letting go
// once its stores are in), `elsewhere` another tab plays, and `restarting` (stopped, loading the
// page again once its stores are in, to play from the folder as stored). The tab remembers that
// it plays (`remember(playing)`, in sessionStorage on the page), so a reload waits for the lock
// that it let go by unloading. `folder` loads and settles the game's folder (store.js),
// `changed(state)` hears each change and `reload()` loads the page again.
export function oneTab({ lock, folder, resumed, remember, changed, reload }) {
  const tab = { state: 'asking' };
  // Lets go of the lock while this tab holds it; calls off the wait for it.
  let letGo = null;
  let wait = null;
  // Another tab asked to play while this one was asking whether one plays.
  let overtaken = false;

  const become = (state) => {
    tab.state = state;
    remember(state !== 'leaving' && state !== 'elsewhere');
    changed(state);
  };
  const play = (release) => {
    letGo = release;
    become('loading');
    folder.load(() => {
      if (tab.state === 'loading') become('here');
    });
  };
  const askToPlay = () => {
    become('waiting');
    lock.ask();
    const asked = (wait = new AbortController());
    lock.hold(true, asked.signal).then((release) => {
      if (!release) return;
      // Granted just as another tab asked: that one plays.
      if (asked.signal.aborted) {
        release();
        return;
      }
      wait = null;
      play(release);
    });
  };
  const stopPlaying = () => {
    letGo();
    letGo = null;
    become('elsewhere');
  };

  lock.onAsked(() => {
    if (wait) {
      wait.abort();
      wait = null;
      become('elsewhere');
    } else if (tab.state === 'loading' || tab.state === 'here') {
      become('leaving');
      folder.settled(stopPlaying);
    } else if (tab.state === 'asking') {
      overtaken = true;
    }
  });
  // Whether this tab plays now, asked before every frame. Lost to another tab's mark (the
  // heartbeat only): nothing ran since, so nothing to store.
  tab.playsHere = () => {
    if (tab.state === 'here' && !lock.held()) stopPlaying();
    return tab.state === 'here';
  };
  // Plays again from the folder as stored, after a change made outside the game (a save loaded
  // from a copy): the game stops at once, so it saves nothing over the change, and the page loads
  // again once the change is stored. Only the tab that plays may.
  tab.restart = () => {
    if (tab.state !== 'here') return false;
    become('restarting');
    folder.settled(reload);
    return true;
  };
  // A tab that played holds a stale copy of the save: it plays again from the page reloaded.
  tab.playHere = () => {
    if (tab.state !== 'elsewhere') return;
    if (folder.loaded) {
      become('waiting');
      reload();
    } else {
      askToPlay();
    }
  };

  if (resumed) {
    askToPlay();
  } else {
    lock.hold(false).then((release) => {
      if (release && !overtaken) {
        play(release);
        return;
      }
      if (release) release();
      become('elsewhere');
    });
  }
  return tab;
}
