// The game's state as the game tells it (a flat JSON text each time it changes: its screen,
// level, score, diamonds, sound switch, rung of drawing quality, whether it races, shows a
// ghost, or has a won run to share) and its words for a screen reader. `page()` adds what the
// page knows: whether this tab plays and whether its saves have reached the browser's storage.
export function gameState(module, page) {
  let told = { ready: false };
  const listeners = [];
  const state = () => ({ ...told, ...moment(module), ...page() });
  const game = {
    state,
    // `listener(state)` hears every change, from the game or the page.
    listen: (listener) => listeners.push(listener),
    tell: () => {
      const now = state();
      for (const listener of listeners) listener(now);
    },
  };
  module.onGameMessage = (text) => {
    told = JSON.parse(text);
    game.tell();
  };
  // A polite live region: set afresh, so the same words said twice are heard twice.
  const said = document.getElementById('said');
  module.onAnnounce = (text) => {
    said.textContent = '';
    setTimeout(() => {
      said.textContent = text;
    }, 50);
  };

  // What tests and curious players may read at any moment: the game's state with the frames run,
  // the game's time and unscaled clock and where the runner is; where a control of the screen is
  // (page coordinates); and the record of the session so far, as `lanechase replay` reads it.
  window.lanechase = {
    state,
    where(path) {
      if (!module.calledRun) return null;
      const at = module.ccall('lanechase_where', 'number', ['string'], [path]);
      if (!at) return null;
      const canvas = module.canvas;
      const box = canvas.getBoundingClientRect();
      const [x, y] = module.HEAPF32.subarray(at >> 2, (at >> 2) + 2);
      return {
        x: box.left + (x * box.width) / canvas.width,
        y: box.top + ((canvas.height - y) * box.height) / canvas.height,
      };
    },
    lastRecord: () => (module.calledRun ? bytesOf(module, 'lanechase_last_record') : null),
  };
  return game;
}

// The bytes an export of the game leaves behind (their size its answer, lanechase_record_bytes
// where they are).
export function bytesOf(module, name) {
  const size = module.ccall(name, 'number');
  const at = module.ccall('lanechase_record_bytes', 'number');
  return module.HEAPU8.slice(at, at + size);
}

// What changes every frame, read when asked: frames run, game time, the game's unscaled clock
// (real time as the game counts it: a stall past a third of a second counts a third), and once
// the runner is there where it is (x across the road, z along it).
function moment(module) {
  if (!module.calledRun) return { frame: 0 };
  const at = module.ccall('lanechase_moment', 'number') >> 3;
  const [frame, time, clock, runner, x, z] = module.HEAPF64.subarray(at, at + 6);
  return { frame, time, clock, ...(runner ? { x, z } : {}) };
}
