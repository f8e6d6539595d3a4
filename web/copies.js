// A copy of the save, as the browser keeps it, and a copy loaded back: only in the menu of the tab
// that plays. A file the game's reader refuses changes nothing; one it takes replaces the save,
// and the game starts again from it.

export const mostSaveBytes = 1 << 20;

// Why `file` would not do as the save, in a player's words, with its bytes when it would (why is
// then ''); a file the game's reader refuses also has the reader's `fault`. `check` is the game's
// reader (a fault, or ''), `kept()` whether the browser keeps progress here and `playsHere()`
// whether this tab plays.
export async function readCopy(file, { check, kept, playsHere }) {
  if (file.size > mostSaveBytes) return { why: 'This file is far larger than any Lanechase save.' };
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    return { why: 'This file could not be read.' };
  }
  const fault = check(bytes);
  if (fault) return { why: 'This file is not a Lanechase save.', fault };
  if (!kept()) return { why: 'This browser keeps no progress here, so no save can be loaded.' };
  if (!playsHere()) return { why: 'Another tab is playing: load the save there.' };
  return { why: '', bytes };
}

// The buttons: `game` is game.js's, `banner(text)` says a word of the page, `save` the game's
// save (readSave() its bytes, or throws when there is none yet; check, replace) and `restart()`
// plays again from the folder as stored.
export function saveCopies(game, { banner, save, kept, playsHere, restart }) {
  const copies = document.getElementById('copies');
  const copyFile = document.getElementById('copy-file');
  game.listen((state) => {
    copies.hidden = !(state.ready && state.screen === 'menu' && state.playsHere);
  });
  // A page button clicked gives the keys back to the game.
  copies.addEventListener('click', (event) => event.target.blur?.());
  document.getElementById('save-copy').addEventListener('click', () => {
    let bytes;
    try {
      bytes = save.read();
    } catch {
      banner('Nothing is saved yet: play a little first.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'Lanechase.game';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });
  document.getElementById('load-copy').addEventListener('click', () => {
    copyFile.value = '';
    copyFile.click();
  });
  copyFile.addEventListener('change', async () => {
    const file = copyFile.files[0];
    if (!file) return;
    const copy = await readCopy(file, { check: save.check, kept, playsHere });
    // The reader's own words (where the file went wrong) are for the console.
    const fault = copy.fault || (!copy.why && save.replace(copy.bytes));
    if (fault) console.warn(`lanechase: ${file.name}: ${fault}`);
    const why = copy.why || (fault && 'The save could not be replaced.');
    if (why) return banner(`${why} Your progress is as it was.`);
    restart();
  });
}
