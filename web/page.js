// The page around the game: its words from the address, its notices, and the modules that each
// do one job, joined here and handed to the game's script through Emscripten's Module.
import { unlockAudio } from './audio.js';
import { saveCopies } from './copies.js';
import { bytesOf, gameState } from './game.js';
import { wasmLoader } from './loader.js';
import { raceFromLink, raceLinks } from './race.js';
import { browserFolder } from './store.js';
import { oneTab, pageLock } from './tabs.js';

const loading = document.getElementById('loading');

function say(text) {
  const message = document.getElementById('message');
  message.textContent = text;
  message.classList.add('shown');
  loading.classList.remove('shown');
}

// A banner's text, until its OK closes it.
function banner(id, text) {
  const shown = document.getElementById(id);
  if (text) shown.querySelector('span').textContent = text;
  shown.classList.add('shown');
}
for (const ok of document.querySelectorAll('.banner button')) {
  ok.addEventListener('click', () => ok.parentNode.classList.remove('shown'));
}

// The page's query gives the game its words: ?autopilot plays by itself, ?seed=N names the
// course, ?quality=N holds a rung of drawing quality. Anything else in the address (a link's
// tracking tags) is none of the game's business. A player who asks for less motion sees no
// flash at a hit.
const query = new URLSearchParams(location.search);
const words = [];
if (query.has('autopilot')) words.push('--autopilot');
if (query.has('seed')) words.push('--seed', query.get('seed'));
if (query.has('quality')) words.push('--quality', query.get('quality'));
if (matchMedia('(prefers-reduced-motion: reduce)').matches) words.push('--reduced-motion');

// The rotate notice's own query (index.html): while it stands, the game is held as if hidden,
// so a run under it pauses and waits for Resume once the phone is upright again.
const turned = matchMedia('(orientation: landscape) and (max-height: 500px)');

const script = document.getElementById('game-script');
const module = {
  arguments: words,
  canvas: document.getElementById('canvas'),
  covered: () => turned.matches,
  // The game's own complaints (a bad seed, no way to draw) end it: say them on the page too.
  printErr(text) {
    console.warn(text);
    if (text.startsWith('lanechase')) say(text);
  },
  instantiateWasm: wasmLoader({
    wasm: script.dataset.wasm,
    wasmBytes: Number(script.dataset.wasmBytes),
  }),
};
// The game's script finds its Module by that name.
window.Module = module;
// The page may zoom, the game may not: Safari's pinch gestures are refused over the canvas, as
// touch-action refuses them elsewhere.
for (const type of ['gesturestart', 'gesturechange']) {
  module.canvas.addEventListener(type, (event) => event.preventDefault());
}

const folder = browserFolder(module, () => banner('unkept'));
let tab = null;
const game = gameState(module, () => ({
  playsHere: tab?.state === 'here',
  saving: folder.storing,
  saves: folder.stored,
}));

// One tab plays at a time: another one offers to play here instead, and that tab stops.
const elsewhere = document.getElementById('elsewhere');
const playHere = document.getElementById('play-here');
playHere.addEventListener('click', () => tab.playHere());
const tabChanged = (state) => {
  if (state === 'here') elsewhere.classList.remove('shown');
  if (state === 'elsewhere' || state === 'leaving') {
    elsewhere.classList.add('shown');
    loading.classList.remove('shown');
  }
  playHere.disabled = state !== 'elsewhere';
  game.tell();
};
let resumed = false;
try {
  resumed = sessionStorage.getItem('lanechase.plays') !== null;
} catch {
  // As a new tab.
}
module.folder = {
  claim(path) {
    folder.mount(path);
    tab = oneTab({
      lock: pageLock('lanechase'),
      folder: {
        load: folder.load,
        settled: folder.settled,
        get loaded() {
          return folder.loaded;
        },
      },
      resumed,
      remember(playing) {
        try {
          if (playing) {
            sessionStorage.setItem('lanechase.plays', '1');
          } else {
            sessionStorage.removeItem('lanechase.plays');
          }
        } catch {
          // Without sessionStorage a reload asks like a new tab.
        }
      },
      changed: tabChanged,
      reload: () => location.reload(),
    });
  },
  playsHere: () => tab.playsHere(),
  changed: () => {
    folder.store();
    game.tell();
  },
};
unlockAudio(module);

// The notice goes with the first frame; then the page is kept offline.
game.listen(function firstFrame(state) {
  if (state.frame === 0 || !loading.classList.contains('shown')) return;
  loading.classList.remove('shown');
  keepOffline();
});

const said = (name, types, values) => module.ccall(name, 'string', types, values);
saveCopies(game, {
  banner: (text) => banner('copy-said', text),
  save: {
    read: () => module.FS.readFile(said('lanechase_save_path')),
    check: (bytes) => said('lanechase_check_save', ['array', 'number'], [bytes, bytes.length]),
    replace: (bytes) => said('lanechase_replace_save', ['array', 'number'], [bytes, bytes.length]),
  },
  kept: () => folder.kept,
  playsHere: () => tab?.state === 'here',
  restart: () => tab.restart(),
});
raceLinks(game, () => bytesOf(module, 'lanechase_race_link'));

// Offline, and a new build taken on the next visit. Registered after the first frame, so that
// its copies of the files do not slow the first download.
function keepOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn('lanechase: no offline copy', error);
  });
}

// Keep the progress even when the browser is short of space.
navigator.storage?.persist?.().catch(() => {});

const start = () => {
  const element = document.createElement('script');
  element.src = script.content.querySelector('script').getAttribute('src');
  document.body.appendChild(element);
};
if (!document.createElement('canvas').getContext('webgl2')) {
  say('This browser cannot show the game: it has no WebGL2.');
  module.noInitialRun = true;
  start();
} else if (location.hash.startsWith('#race=')) {
  // The game waits for the answer.
  module.noInitialRun = true;
  const ready = new Promise((resolve) => {
    module.onRuntimeInitialized = resolve;
  });
  raceFromLink(location.hash.slice('#race='.length), {
    ready,
    offer: (payload) =>
      said('lanechase_offer_race', ['array', 'number'], [payload, payload.length]),
    start: (race) => module.callMain(race ? [...words, '--race'] : words),
  });
  start();
} else {
  start();
}
