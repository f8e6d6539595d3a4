// Races between players by link. After a win a small button copies a link that carries the won
// run (the game's RaceLink payload, deflated, base64url, in the address's fragment so it never
// reaches a server). Opening such a link offers to race that run as a ghost: the race plays on a
// save in memory and stores nothing, and the page reloads into the player's own game after it.
(function () {
  // A link must fit a message: its fragment's text and the inflated payload have caps.
  var maxLinkText = 8192;
  var maxPayload = 16384;

  var style = document.createElement('style');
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

  function element(tag, attributes, text) {
    var made = document.createElement(tag);
    for (var name in attributes) made.setAttribute(name, attributes[name]);
    if (text) made.textContent = text;
    return made;
  }

  function notice(id, text, buttons) {
    var box = element('div', {id: id, class: 'notice shown', role: 'dialog'});
    box.appendChild(element('div', {class: 'notice-text'}, text));
    buttons.forEach(function (button) {
      var made = element('button', {type: 'button', id: button.id}, button.label);
      made.addEventListener('click', function () {
        box.remove();
        button.act();
      });
      box.appendChild(made);
    });
    document.body.appendChild(box);
  }

  function toBase64Url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it holds letters no link is made of');
    var plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = new Uint8Array(plain.length);
    for (var i = 0; i < plain.length; i++) bytes[i] = plain.charCodeAt(i);
    return bytes;
  }

  // Runs `bytes` through a (de)compression stream, refusing more than `limit` bytes out.
  async function through(stream, bytes, limit) {
    var writer = stream.writable.getWriter();
    writer.write(bytes).catch(function () {});
    writer.close().catch(function () {});
    var reader = stream.readable.getReader(), parts = [], size = 0;
    for (;;) {
      var chunk = await reader.read();
      if (chunk.done) break;
      size += chunk.value.length;
      if (size > limit) {
        reader.cancel().catch(function () {});
        throw new Error('too large: over ' + limit + ' bytes inflated');
      }
      parts.push(chunk.value);
    }
    var out = new Uint8Array(size), at = 0;
    parts.forEach(function (part) {
      out.set(part, at);
      at += part.length;
    });
    return out;
  }

  async function readLink(text) {
    if (text.length > maxLinkText) {
      throw new Error('too large: ' + text.length + ' letters, a link holds at most ' + maxLinkText);
    }
    var packed;
    try {
      packed = fromBase64Url(text);
    } catch (fault) {
      throw new Error('damaged: ' + (fault.message || 'it is no base64url'));
    }
    try {
      return await through(new DecompressionStream('deflate-raw'), packed, maxPayload);
    } catch (fault) {
      if (/^too large/.test(fault.message)) throw fault;
      throw new Error('damaged: it does not inflate');
    }
  }

  async function makeLink() {
    var size = Module.ccall('lanechase_race_link', 'number');
    var at = Module.ccall('lanechase_record_bytes', 'number');
    var payload = Module.HEAPU8.slice(at, at + size);
    var packed = await through(new CompressionStream('deflate-raw'), payload, maxPayload);
    // Not the query: the sender's own words (a demo's ?autopilot) are not the friend's.
    return location.origin + location.pathname + '#race=' + toBase64Url(packed);
  }

  // The share control, shown only while the player's own win screen is up.
  var share = element('div', {id: 'race-share'});
  var copy = element('button', {type: 'button', id: 'race-copy'}, 'Copy a race link');
  var shown = element('input', {id: 'race-link', readonly: '', 'aria-label': 'Race link'});
  var said = element('div', {id: 'race-said'});
  shown.hidden = true;
  share.appendChild(copy);
  share.appendChild(said);
  share.appendChild(shown);
  document.body.appendChild(share);
  copy.addEventListener('click', async function () {
    var link = await makeLink();
    shown.value = link;
    shown.hidden = false;
    try {
      await navigator.clipboard.writeText(link);
      said.textContent = 'Link copied (' + link.length + ' letters)';
    } catch (fault) {
      said.textContent = 'Copy the link from here';
      shown.select();
    }
  });

  var raceOver = false;
  setInterval(function () {
    var state = window.lanechase.state();
    var won = state.ready && state.screen === 'win';
    if (!state.race) {
      var show = won && state.shareable;
      share.classList.toggle('shown', show);
      if (!show) {
        shown.hidden = true;
        said.textContent = '';
      }
      return;
    }
    if (raceOver || !state.ready || (state.screen !== 'win' && state.screen !== 'lose')) return;
    raceOver = true;
    notice('race-over', (won ? 'You finished the course.' : 'You did not finish the course.') +
           ' Nothing was paid or saved.', [
      {id: 'race-back', label: 'Back to my game', act: function () { location.reload(); }},
    ]);
  }, 250);

  var fragment = location.hash;
  if (fragment.indexOf('#race=') !== 0 || Module.noInitialRun) return;
  // The game waits for the answer; a reload opens the player's own game.
  Module.noInitialRun = true;
  history.replaceState(null, '', location.pathname + location.search);
  var ready = new Promise(function (resolve) {
    var before = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = function () {
      if (before) before();
      resolve();
    };
  });
  var start = function (race) {
    Module.callMain(race ? words.concat(['--race']) : words);
  };
  var cannotRace = function (why) {
    start(false);
    notice('race-fault', 'This race link is ' + why + '. The game opens as it was.',
           [{id: 'race-ok', label: 'OK', act: function () {}}]);
  };
  Promise.all([readLink(fragment.slice('#race='.length)), ready]).then(function (done) {
    var fault = Module.ccall('lanechase_offer_race', 'string', ['array', 'number'],
                             [done[0], done[0].length]);
    if (fault) {
      cannotRace('damaged: ' + fault);
      return;
    }
    notice('race-offer', 'A friend sends you a run to race. It pays nothing and leaves your ' +
           'progress as it is.', [
      {id: 'race-yes', label: 'Race', act: function () { start(true); }},
      {id: 'race-no', label: 'No thanks', act: function () { start(false); }},
    ]);
  }, function (fault) {
    ready.then(function () { cannotRace(fault.message); });
  });
})();
