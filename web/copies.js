// A copy of the save, as the browser keeps it, and a copy loaded back: only in the menu of the tab
// that plays. A file the game's reader refuses changes nothing; one it takes replaces the save,
// and the game starts again from it.

export const mostSaveBytes = 1 << 20;

// Why `file` would not do as the save, with its bytes when it would (why is then ''): `check`
// is the game's reader (a fault, or ''), `kept()` whether the browser keeps progress here and
// `playsHere()` whether this tab plays.
export async function readCopy(file, { check, kept, playsHere }) {
  if (file.size > mostSaveBytes) return { why: 'it is far larger than any save' };
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    return { why: 'it could not be read' };
  }
  const fault = check(bytes);
  if (fault) return { why: `it is no Lanechase save (${fault})` };
  if (!kept()) return { why: 'this browser keeps no progress here' };
  if (!playsHere()) return { why: 'another tab plays' };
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
    const refuse = (why) =>
      banner(`That file was not loaded: ${why}. Your progress is as it was.`);
    const copy = await readCopy(file, { check: save.check, kept, playsHere });
    const why = copy.why || save.replace(copy.bytes);
    if (why) return refuse(why);
    restart();
  });
}
