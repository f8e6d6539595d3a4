// Races between players by link. After a win a small button copies a link that carries the won
// run (the game's RaceLink payload, deflated, base64url, in the address's fragment so it never
// reaches a server). Opening such a link offers to race that run as a ghost: the race plays on a
// save in memory and stores nothing, and the page reloads into the player's own game after it.

// A link must fit a message: its fragment's text and the inflated payload have caps.
export const maxLinkText = 8192;
export const maxPayload = 16384;

export function toBase64Url(bytes) {
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(byte);
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

export function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it holds letters no link is made of');
  const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(plain, (letter) => letter.charCodeAt(0));
}

// Runs `bytes` through a (de)compression stream, refusing more than `limit` bytes out.
async function through(stream, bytes, limit) {
  const writer = stream.writable.getWriter();
  writer.write(bytes).catch(() => {});
  writer.close().catch(() => {});
  const reader = stream.readable.getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const chunk = await reader.read();
    if (chunk.done) break;
    size += chunk.value.length;
    if (size > limit) {
      reader.cancel().catch(() => {});
      throw new Error(`too large: over ${limit} bytes inflated`);
    }
    parts.push(chunk.value);
  }
  const out = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

// A link's fragment text (after "#race=") as the payload it carries; a fault says why not.
export async function readLink(text) {
  if (text.length > maxLinkText) {
    throw new Error(`too large: ${text.length} letters, a link holds at most ${maxLinkText}`);
  }
  let packed;
  try {
    packed = fromBase64Url(text);
  } catch (fault) {
    throw new Error(`damaged: ${fault.message || 'it is no base64url'}`);
  }
  try {
    return await through(new DecompressionStream('deflate-raw'), packed, maxPayload);
  } catch (fault) {
    if (/^too large/.test(fault.message)) throw fault;
    throw new Error('damaged: it does not inflate');
  }
}

// The fragment text that carries `payload`.
export async function writeLink(payload) {
  return toBase64Url(await through(new CompressionStream('deflate-raw'), payload, maxPayload));
}

function element(tag, attributes, text) {
  const made = document.createElement(tag);
  for (const name in attributes) made.setAttribute(name, attributes[name]);
  if (text) made.textContent = text;
  return made;
}

function notice(id, text, buttons) {
  const box = element('div', { id, class: 'notice shown', role: 'dialog' });
  box.appendChild(element('div', { class: 'notice-text' }, text));
  for (const button of buttons) {
    const made = element('button', { type: 'button', id: button.id }, button.label);
    made.addEventListener('click', () => {
      box.remove();
      button.act();
    });
    box.appendChild(made);
  }
  document.body.appendChild(box);
}

// The share control, shown only while the player's own win screen is up (`game` is game.js's),
// and the word at the end of a race. `wonLink()` gives the last won run's payload.
export function raceLinks(game, wonLink) {
  const style = document.createElement('style');
  style.textContent =
    '#race-share { display: none; position: fixed;' +
    ' bottom: max(2em, env(safe-area-inset-bottom));' +
    ' left: 50%; transform: translateX(-50%); flex-direction: column; align-items: center;' +
    ' gap: 0.4em; font: bold 1em sans-serif; color: #fff; }' +
    '#race-share.shown { display: flex; }' +
    '#race-share button { padding: 0.5em 1.1em; border: 0; border-radius: 0.6em;' +
    ' background: #fff; color: #101820; font: inherit; touch-action: manipulation; }' +
    '#race-share input { width: 16em; font: 0.8em monospace; }';
  document.head.appendChild(style);

  const share = element('div', { id: 'race-share' });
  const copy = element('button', { type: 'button', id: 'race-copy' }, 'Copy a race link');
  const shown = element('input', { id: 'race-link', readonly: '', 'aria-label': 'Race link' });
  const said = element('div', { id: 'race-said' });
  shown.hidden = true;
  share.append(copy, said, shown);
  document.body.appendChild(share);
  copy.addEventListener('click', async () => {
    // Not the query: the sender's own words (a demo's ?autopilot) are not the friend's.
    const link = `${location.origin}${location.pathname}#race=${await writeLink(wonLink())}`;
    shown.value = link;
    shown.hidden = false;
    try {
      await navigator.clipboard.writeText(link);
      said.textContent = `Link copied (${link.length} letters)`;
    } catch {
      said.textContent = 'Copy the link from here';
      shown.select();
    }
  });

  let raceOver = false;
  game.listen((state) => {
    const won = state.ready && state.screen === 'win';
    if (!state.race) {
      const show = won && state.shareable;
      share.classList.toggle('shown', show);
      if (!show) {
        shown.hidden = true;
        said.textContent = '';
      }
      return;
    }
    if (raceOver || !state.ready || (state.screen !== 'win' && state.screen !== 'lose')) return;
    raceOver = true;
    notice(
      'race-over',
      `${won ? 'You finished the course.' : 'You did not finish the course.'} Nothing was paid ` +
        'or saved.',
      [{ id: 'race-back', label: 'Back to my game', act: () => location.reload() }],
    );
  });
}

// A race link opened: the game waits for the player's answer (a reload opens their own game).
// `ready` resolves once the game's runtime is up, `offer(payload)` hands the payload to it (the
// fault that keeps it from being raced, or ''), and `start(race)` starts the game.
export function raceFromLink(text, { ready, offer, start }) {
  history.replaceState(null, '', location.pathname + location.search);
  const cannotRace = (why) => {
    start(false);
    notice('race-fault', `This race link is ${why}. The game opens as it was.`, [
      { id: 'race-ok', label: 'OK', act: () => {} },
    ]);
  };
  Promise.all([readLink(text), ready]).then(
    ([payload]) => {
      const fault = offer(payload);
      if (fault) {
        cannotRace(`damaged: ${fault}`);
        return;
      }
      notice(
        'race-offer',
        'A friend sends you a run to race. It pays nothing and leaves your progress as it is.',
        [
          { id: 'race-yes', label: 'Race', act: () => start(true) },
          { id: 'race-no', label: 'No thanks', act: () => start(false) },
        ],
      );
    },
    (fault) => ready.then(() => cannotRace(fault.message)),
  );
}
