// Browsers start sound only after a gesture, and Emscripten's OpenAL retries only on touchstart,
// which is no such gesture; the end of a touch on the game and the release of a click do count:
// from then on the game's sound may start.
export function unlockAudio(module) {
  const unlock = () => {
    module.soundMayStart = true;
    module.resumeAudio?.();
  };
  module.canvas.addEventListener('touchend', unlock);
  addEventListener('mouseup', (event) => {
    if (event.button === 0) unlock();
  });
}
