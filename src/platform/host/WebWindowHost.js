// The page's side of WebWindowHost.cpp: the safe area, the backdrop, the sound held, the keys,
// the cursor, the game's cues and its word to the page. What is the page's own policy it gives
// through Module: `folder` keeps the data folder and says which tab plays (claim(path) as the
// host opens, playsHere() before every frame, changed() after every replacement; without it the
// folder stays in memory and the tab plays), covered() before every frame says that a notice of
// the page stands over the game (held then as if hidden), `soundMayStart` is set once a gesture let sound
// start, onAnnounce(text) hears the game's words for a screen reader and onGameMessage(text)
// the game's own messages (TellPage).
mergeInto(LibraryManager.library, {
  host_claim_folder: function(path) {
    if (Module['folder']) Module['folder'].claim(UTF8ToString(path));
  },

  host_plays_here: function() {
    return !Module['folder'] || Module['folder'].playsHere() ? 1 : 0;
  },

  host_covered: function() {
    return Module['covered'] && Module['covered']() ? 1 : 0;
  },

  host_store_folder: function() {
    if (Module['folder']) Module['folder'].changed();
  },

  // The screen's safe area as CSS resolves it, read off an invisible element padded by it. The
  // page may stand in for the browser's insets with the variables --safe-top, --safe-right,
  // --safe-bottom and --safe-left. Insets are the screen's, and the canvas may stand clear of an
  // edge (a column on a wide screen): out[] gets how far each reaches into the canvas, in CSS
  // pixels, as left, right, top, bottom.
  $hostSafeProbe: null,
  host_safe_insets__deps: ['$hostSafeProbe'],
  host_safe_insets: function(out) {
    if (!hostSafeProbe) {
      hostSafeProbe = document.createElement('div');
      hostSafeProbe.setAttribute('aria-hidden', 'true');
      hostSafeProbe.style.cssText =
          'position: fixed; left: 0; top: 0; width: 0; height: 0; visibility: hidden;' +
          'pointer-events: none; padding: var(--safe-top, env(safe-area-inset-top, 0px))' +
          ' var(--safe-right, env(safe-area-inset-right, 0px))' +
          ' var(--safe-bottom, env(safe-area-inset-bottom, 0px))' +
          ' var(--safe-left, env(safe-area-inset-left, 0px))';
      document.body.appendChild(hostSafeProbe);
    }
    var style = getComputedStyle(hostSafeProbe);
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
  host_backdrop: function(top, horizon, foot) {
    var css = function(rgb) {
      return '#' + (rgb | 0x1000000).toString(16).slice(1);
    };
    document.body.style.background = 'linear-gradient(' + css(top) + ', ' + css(horizon) +
        ' 50%, ' + css(foot) + ') fixed';
  },

  // The audio contexts run on while the page stands still unless told: suspended, they give the
  // device back and spend nothing. They resume when the game goes on, or when the page calls
  // Module.resumeAudio() after a gesture, once sound may start (before it, a context stays
  // suspended whatever it is told).
  $hostAudio: {held: false},
  $hostAudio__postset: "Module['resumeAudio'] = function() { _host_hold_audio(hostAudio.held); };",
  host_hold_audio__deps: ['$AL', '$hostAudio'],
  host_hold_audio: function(held) {
    hostAudio.held = !!held;
    for (var id in AL.contexts) {
      var context = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (!context || context.state === 'closed') continue;
      if (held) {
        context.suspend();
      } else if (context.state === 'suspended' && Module['soundMayStart']) {
        context.resume();
      }
    }
  },

  // Keys go to the game unless a control of the page has the focus.
  host_keys_to_game: function() {
    var focused = document.activeElement;
    return !focused || focused === document.body || focused === Module['canvas'] ? 1 : 0;
  },

  host_set_cursor: function(pointing) {
    Module['canvas'].style.cursor = pointing ? 'pointer' : '';
  },

  host_announce: function(text) {
    if (Module['onAnnounce']) Module['onAnnounce'](UTF8ToString(text));
  },

  host_tell_page: function(message) {
    if (Module['onGameMessage']) Module['onGameMessage'](UTF8ToString(message));
  },

  // Where the phone can buzz, the player has touched the page (before that the browser refuses)
  // and has not asked for less motion.
  host_pulse: function(milliseconds) {
    if (!navigator.vibrate) return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    if (matchMedia('(prefers-reduced-motion: reduce)').matches) return;
    navigator.vibrate(milliseconds);
  },
});
