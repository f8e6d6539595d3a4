// The page's side of WebWindowHost.cpp: the data folder on IDBFS (IndexedDB) and the sound's
// unlock. The page reads Module.lanechaseStorage to know when a save is really kept: `loaded`
// once the folder came in, `storing` while a store runs, `stored` counts the stores completed.
mergeInto(LibraryManager.library, {
  $lanechaseStorage: {loaded: false, storing: false, again: false, stored: 0},

  lanechase_load_folder__deps: ['$FS', '$IDBFS', '$lanechaseStorage'],
  lanechase_load_folder: function(path) {
    Module['lanechaseStorage'] = lanechaseStorage;
    FS.mount(IDBFS, {}, UTF8ToString(path));
    FS.syncfs(true, function(error) {
      if (error) console.error('lanechase: the saved game could not be loaded', error);
      lanechaseStorage.loaded = true;
    });
  },

  lanechase_folder_loaded__deps: ['$lanechaseStorage'],
  lanechase_folder_loaded: function() {
    return lanechaseStorage.loaded ? 1 : 0;
  },

  // One store at a time; a change during a store is stored by one more right after it.
  lanechase_store_folder__deps: ['$FS', '$lanechaseStorage'],
  lanechase_store_folder: function() {
    var storage = lanechaseStorage;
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
      });
    };
    store();
  },

  // Emscripten's OpenAL resumes its audio context on touchstart, which browsers do not count
  // as a gesture that may start sound; the end of a touch and the release of a click do count.
  lanechase_unlock_audio__deps: ['$AL'],
  lanechase_unlock_audio: function() {
    for (var id in AL.contexts) {
      var context = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (context && context.state === 'suspended') context.resume();
    }
  },
});
