// The page's side of WebWindowHost.cpp: which tab plays, the data folder on IDBFS (IndexedDB),
// the sound's unlock, the keys, the cursor and the game's cues. The page reads
// Module.lanechaseStorage to know when a save is really kept: `loaded` once the folder came in,
// `storing` while a store runs, `stored` counts the stores completed, `kept` is false where the
// browser keeps nothing (no IndexedDB, as in some private modes: the folder lives in memory and
// the page's Module.lanechaseUnkept(), when given, hears it once). Module.lanechaseTab says
// which tab plays (`state`) and offers `playHere()` and `restart()`; the page's
// Module.lanechaseTabChanged(state), when given, hears every change. The game's words for a
// screen reader go to the page's Module.lanechaseAnnounce(text).
//
// Each tab loads the folder into its own memory and stores all of it back, so two tabs playing
// at once would store over each other's progress. A tab plays only while it holds a lock that
// every tab of the page asks for: it loads the folder once it has the lock, and lets go only
// when another tab asks to play, after its last store is in.
mergeInto(LibraryManager.library, {
  $lanechaseStorage: {loaded: false, storing: false, again: false, stored: 0, settled: null,
                      kept: true, told: false},

  // Said once: the game plays on, but nothing it saves outlives the page.
  $lanechaseUnkept__deps: ['$lanechaseStorage'],
  $lanechaseUnkept: function() {
    var storage = lanechaseStorage;
    if (storage.told) return;
    storage.told = true;
    storage.kept = false;
    if (Module['lanechaseUnkept']) Module['lanechaseUnkept']();
  },

  // Calls `callback` once the folder is in and no store runs.
  $lanechaseSettled__deps: ['$lanechaseStorage'],
  $lanechaseSettled: function(callback) {
    var storage = lanechaseStorage;
    if (storage.loaded && !storage.storing) {
      callback();
    } else {
      storage.settled = callback;
    }
  },

  $lanechaseSettle__deps: ['$lanechaseStorage'],
  $lanechaseSettle: function() {
    var storage = lanechaseStorage, callback = storage.settled;
    if (!callback || !storage.loaded || storage.storing) return;
    storage.settled = null;
    callback();
  },

  // The lock and the word to the other tabs, in three kinds with the same four calls:
  // hold(wait, signal) resolves to a function that lets go, or to null when another tab holds it
  // and `wait` is false, or when `signal` called the wait off; held() says whether this tab still
  // holds what it took; ask() tells every other tab that this one is about to play, and
  // onAsked(handler) hears the others.
  // - The Web Locks API with a BroadcastChannel: the browser lets go when a tab closes or
  //   crashes. Where storage is refused, the lock is too, and the tab plays alone.
  // - Without it (a page served over plain http, which is no secure context, or an older
  //   browser), a heartbeat in localStorage and its storage events: the tab that plays marks it
  //   every second and clears it when it goes; a mark ten seconds old is from a tab that went
  //   without a word, or sleeps in the background. Two tabs marking at once leave the last mark,
  //   and held() tells the other before it runs a frame.
  // - Without localStorage either, the tab plays alone.
  $lanechaseLock: function() {
    if (navigator.locks && typeof BroadcastChannel === 'function') {
      var channel = new BroadcastChannel('lanechase');
      return {
        hold: function(wait, signal) {
          return new Promise(function(resolve) {
            var options = wait ? {signal: signal} : {ifAvailable: true};
            navigator.locks.request('lanechase', options, function(lock) {
              if (lock) return new Promise(function(release) { resolve(release); });
              resolve(null);
            }).catch(function(error) {
              resolve(error.name === 'AbortError' ? null : function() {});
            });
          });
        },
        held: function() { return true; },
        ask: function() { channel.postMessage('play'); },
        onAsked: function(handler) { channel.onmessage = handler; },
      };
    }
    var mark = 'lanechase.lock', word = 'lanechase.ask';
    try {
      localStorage.getItem(mark);
    } catch (error) {
      return {
        hold: function() { return Promise.resolve(function() {}); },
        held: function() { return true; },
        ask: function() {},
        onAsked: function() {},
      };
    }
    var me = Math.random().toString(36).slice(2) + Date.now().toString(36);
    var beat = 1000, gone = 10000;
    var marker = function() {
      try {
        return JSON.parse(localStorage.getItem(mark));
      } catch (error) {
        return null;
      }
    };
    var mine = function() {
      var at = marker();
      return !!at && at.tab === me;
    };
    var free = function() {
      var at = marker();
      return !at || at.tab === me || !(Date.now() - at.time < gone);
    };
    var take = function() {
      var stamp = function() {
        localStorage.setItem(mark, JSON.stringify({tab: me, time: Date.now()}));
      };
      stamp();
      var beating = setInterval(function() {
        if (mine()) stamp();
      }, beat);
      var letGo = function() {
        clearInterval(beating);
        removeEventListener('pagehide', letGo);
        if (mine()) localStorage.removeItem(mark);
      };
      addEventListener('pagehide', letGo);
      return letGo;
    };
    return {
      hold: function(wait, signal) {
        if (free()) return Promise.resolve(take());
        if (!wait) return Promise.resolve(null);
        return new Promise(function(resolve) {
          var stop = function() {
            clearInterval(poll);
            removeEventListener('storage', look);
          };
          var look = function() {
            if (!free()) return;
            stop();
            resolve(take());
          };
          var poll = setInterval(look, beat);
          addEventListener('storage', look);
          signal.addEventListener('abort', function() {
            stop();
            resolve(null);
          });
        });
      },
      held: mine,
      // Each word must differ from the last to be heard.
      ask: function() { localStorage.setItem(word, me + Date.now() + Math.random()); },
      onAsked: function(handler) {
        addEventListener('storage', function(event) {
          if (event.key === word && event.newValue) handler();
        });
      },
    };
  },

  // The tab's states: `asking` whether another tab plays, `waiting` for the lock after asking
  // the tab that plays to let go, `loading` the folder, `here` it plays, `leaving` (stopped,
  // letting go once its stores are in), `elsewhere` another tab plays, and `restarting`
  // (stopped, loading the page again once its stores are in, to play from the folder as
  // stored). This tab remembers that it plays (sessionStorage), so a reload waits for the lock
  // that it let go by unloading.
  $lanechaseTab: {state: 'asking'},

  lanechase_claim_folder__deps: ['$FS', '$IDBFS', '$lanechaseStorage', '$lanechaseTab',
                                 '$lanechaseLock', '$lanechaseSettled', '$lanechaseSettle',
                                 '$lanechaseUnkept'],
  lanechase_claim_folder: function(path) {
    var storage = lanechaseStorage, tab = lanechaseTab, lock = lanechaseLock();
    // Lets go of the lock while this tab holds it; calls off the wait for it.
    var letGo = null, wait = null;
    // Another tab asked to play while this one was asking whether one plays.
    var overtaken = false;
    Module['lanechaseStorage'] = storage;
    Module['lanechaseTab'] = tab;
    // Without IndexedDB the folder stays in memory: IDBFS would fail on every store.
    storage.kept = typeof indexedDB !== 'undefined' && !!indexedDB;
    if (storage.kept) FS.mount(IDBFS, {}, UTF8ToString(path));

    var become = function(state) {
      tab.state = state;
      try {
        if (state === 'leaving' || state === 'elsewhere') {
          sessionStorage.removeItem('lanechase.plays');
        } else {
          sessionStorage.setItem('lanechase.plays', '1');
        }
      } catch (error) {
        // Without sessionStorage a reload asks like a new tab.
      }
      if (Module['lanechaseTabChanged']) Module['lanechaseTabChanged'](state);
    };
    var play = function(release) {
      letGo = release;
      become('loading');
      var loaded = function(error) {
        // A browser that refuses its storage (a private mode) keeps nothing either.
        if (error) {
          console.warn('lanechase: the browser keeps no saved game here', error);
          storage.kept = false;
        }
        if (!storage.kept) lanechaseUnkept();
        storage.loaded = true;
        if (tab.state === 'loading') become('here');
        lanechaseSettle();
      };
      if (storage.kept) {
        FS.syncfs(true, loaded);
      } else {
        loaded(null);
      }
    };
    var askToPlay = function() {
      become('waiting');
      lock.ask();
      var asked = wait = new AbortController();
      lock.hold(true, asked.signal).then(function(release) {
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
    var leave = function() {
      become('leaving');
      lanechaseSettled(function() {
        letGo();
        letGo = null;
        become('elsewhere');
      });
    };

    lock.onAsked(function() {
      if (wait) {
        wait.abort();
        wait = null;
        become('elsewhere');
      } else if (tab.state === 'loading' || tab.state === 'here') {
        leave();
      } else if (tab.state === 'asking') {
        overtaken = true;
      }
    });
    // Lost to another tab's mark (the heartbeat only): nothing ran since, so nothing to store.
    tab.check = function() {
      if (tab.state !== 'here' || lock.held()) return;
      letGo();
      letGo = null;
      become('elsewhere');
    };
    // Plays again from the folder as stored, after a change made outside the game (a save
    // loaded from a copy): the game stops at once, so it saves nothing over the change, and the
    // page loads again once the change is stored. Only the tab that plays may.
    tab.restart = function() {
      if (tab.state !== 'here') return false;
      become('restarting');
      lanechaseSettled(function() { location.reload(); });
      return true;
    };
    // A tab that played holds a stale copy of the save: it plays again from the page reloaded.
    tab.playHere = function() {
      if (tab.state !== 'elsewhere') return;
      if (storage.loaded) {
        become('waiting');
        location.reload();
      } else {
        askToPlay();
      }
    };

    var resumed = false;
    try {
      resumed = sessionStorage.getItem('lanechase.plays') !== null;
    } catch (error) {
      // As a new tab.
    }
    if (resumed) {
      askToPlay();
    } else {
      lock.hold(false).then(function(release) {
        if (release && !overtaken) {
          play(release);
          return;
        }
        if (release) release();
        become('elsewhere');
      });
    }
  },

  // Whether this tab plays now: it holds the lock, its folder is in, and no other tab asked.
  lanechase_plays_here__deps: ['$lanechaseTab'],
  lanechase_plays_here: function() {
    var tab = lanechaseTab;
    if (tab.check) tab.check();
    return tab.state === 'here' ? 1 : 0;
  },

  // One store at a time; a change during a store is stored by one more right after it.
  lanechase_store_folder__deps: ['$FS', '$lanechaseStorage', '$lanechaseSettle'],
  lanechase_store_folder: function() {
    var storage = lanechaseStorage;
    if (!storage.kept) return;
    if (storage.storing) {
      storage.again = true;
      return;
    }
    storage.storing = true;
    var store = function() {
      FS.syncfs(false, function(error) {
        if (error) console.error('lanechase: the game could not be saved', error);
        if (storage.again) {
          storage.again = false;
          store();
          return;
        }
        storage.storing = false;
        storage.stored += 1;
        lanechaseSettle();
      });
    };
    store();
  },

  // The screen's safe area as CSS resolves it, read off an invisible element padded by it. The
  // page may stand in for the browser's insets with the variables --safe-top, --safe-right,
  // --safe-bottom and --safe-left. Insets are the screen's, and the canvas may stand clear of an
  // edge (a column on a wide screen): out[] gets how far each reaches into the canvas, in CSS
  // pixels, as left, right, top, bottom.
  $lanechaseSafeProbe: null,
  lanechase_safe_insets__deps: ['$lanechaseSafeProbe'],
  lanechase_safe_insets: function(out) {
    if (!lanechaseSafeProbe) {
      lanechaseSafeProbe = document.createElement('div');
      lanechaseSafeProbe.setAttribute('aria-hidden', 'true');
      lanechaseSafeProbe.style.cssText =
          'position: fixed; left: 0; top: 0; width: 0; height: 0; visibility: hidden;' +
          'pointer-events: none; padding: var(--safe-top, env(safe-area-inset-top, 0px))' +
          ' var(--safe-right, env(safe-area-inset-right, 0px))' +
          ' var(--safe-bottom, env(safe-area-inset-bottom, 0px))' +
          ' var(--safe-left, env(safe-area-inset-left, 0px))';
      document.body.appendChild(lanechaseSafeProbe);
    }
    var style = getComputedStyle(lanechaseSafeProbe);
    var box = Module['canvas'].getBoundingClientRect();
    var page = document.documentElement;
    var inset = function(value, clear) {
      return Math.max(0, (parseFloat(value) || 0) - clear);
    };
    HEAPF32[(out >> 2) + 0] = inset(style.paddingLeft, box.left);
    HEAPF32[(out >> 2) + 1] = inset(style.paddingRight, page.clientWidth - box.right);
    HEAPF32[(out >> 2) + 2] = inset(style.paddingTop, box.top);
    HEAPF32[(out >> 2) + 3] = inset(style.paddingBottom, page.clientHeight - box.bottom);
  },

  // Paints the page behind the canvas from `top` to `horizon` halfway down and to `foot` at the
  // bottom (0xRRGGBB each).
  lanechase_backdrop: function(top, horizon, foot) {
    var css = function(rgb) {
      return '#' + (rgb | 0x1000000).toString(16).slice(1);
    };
    document.body.style.background = 'linear-gradient(' + css(top) + ', ' + css(horizon) +
        ' 50%, ' + css(foot) + ') fixed';
  },

  // The audio contexts run on while the page stands still unless told: suspended, they give the
  // device back and spend nothing. They resume when the game goes on, once a gesture has let
  // sound start (before it, a context stays suspended whatever it is told).
  $lanechaseAudio: {unlocked: false, held: false},
  lanechase_hold_audio__deps: ['$AL', '$lanechaseAudio'],
  lanechase_hold_audio: function(held) {
    lanechaseAudio.held = !!held;
    for (var id in AL.contexts) {
      var context = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (!context || context.state === 'closed') continue;
      if (held) {
        context.suspend();
      } else if (context.state === 'suspended' && lanechaseAudio.unlocked) {
        context.resume();
      }
    }
  },

  // Emscripten's OpenAL resumes its audio context on touchstart, which browsers do not count
  // as a gesture that may start sound; the end of a touch and the release of a click do count.
  // Keys go to the game unless a control of the page has the focus.
  lanechase_keys_to_game: function() {
    var focused = document.activeElement;
    return !focused || focused === document.body || focused === Module['canvas'] ? 1 : 0;
  },

  lanechase_set_cursor: function(pointing) {
    Module['canvas'].style.cursor = pointing ? 'pointer' : '';
  },

  lanechase_announce: function(text) {
    if (Module['lanechaseAnnounce']) Module['lanechaseAnnounce'](UTF8ToString(text));
  },

  // Where the phone can buzz, the player has touched the page (before that the browser refuses)
  // and has not asked for less motion.
  lanechase_pulse: function(milliseconds) {
    if (!navigator.vibrate) return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    if (matchMedia('(prefers-reduced-motion: reduce)').matches) return;
    navigator.vibrate(milliseconds);
  },

  lanechase_unlock_audio__deps: ['$AL', '$lanechaseAudio'],
  lanechase_unlock_audio: function() {
    lanechaseAudio.unlocked = true;
    if (lanechaseAudio.held) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (context && context.state === 'suspended') context.resume();
    }
  },
});
