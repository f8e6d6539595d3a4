// The game's data folder kept in the browser's IndexedDB (the `module`'s IDBFS): loaded once the tab
// may play, stored back after every change the game makes, one store at a time (a change during
// a store is stored by one more right after it). `stored` counts the stores completed, `storing`
// is true while one runs; `kept` is false where the browser keeps nothing (no IndexedDB, as in
// some private modes, or a load it refuses): the folder lives in memory and `unkept()` hears it
// once.
export function browserFolder(module, unkept) {
  const folder = { loaded: false, storing: false, stored: 0, kept: false };
  let again = false;
  let whenSettled = null;
  let told = false;
  const settle = () => {
    if (!whenSettled || !folder.loaded || folder.storing) return;
    const callback = whenSettled;
    whenSettled = null;
    callback();
  };
  // Without IndexedDB the folder stays in memory: IDBFS would fail on every store.
  folder.mount = (path) => {
    folder.kept = typeof indexedDB !== 'undefined' && !!indexedDB;
    if (folder.kept) module.FS.mount(module.IDBFS, {}, path);
  };
  folder.load = (done) => {
    const loaded = (error) => {
      if (error) {
        console.warn('lanechase: the browser keeps no saved game here', error);
        folder.kept = false;
      }
      if (!folder.kept && !told) {
        told = true;
        unkept();
      }
      folder.loaded = true;
      done();
      settle();
    };
    if (folder.kept) {
      module.FS.syncfs(true, loaded);
    } else {
      loaded(null);
    }
  };
  folder.store = () => {
    if (!folder.kept) return;
    if (folder.storing) {
      again = true;
      return;
    }
    folder.storing = true;
    const store = () =>
      module.FS.syncfs(false, (error) => {
        if (error) console.error('lanechase: the game could not be saved', error);
        if (again) {
          again = false;
          store();
          return;
        }
        folder.storing = false;
        folder.stored += 1;
        settle();
      });
    store();
  };
  // Calls `callback` once the folder is in and no store runs.
  folder.settled = (callback) => {
    whenSettled = callback;
    settle();
  };
  return folder;
}
