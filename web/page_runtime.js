// Runs before the game's generated JavaScript. SDL built for the browser expects the runtime to
// offer autoResumeAudioContext, which this emscripten's runtime lacks: browsers start an audio
// context suspended until the player clicks, touches or presses a key, so it is resumed then.
// The page hears whether the sound waits (Module.qelSoundWaits) to say so over the game.
function autoResumeAudioContext(context) {
  // The events that let a page play sound; on the window, before the page's touch handling, which
  // keeps the touches on the game from going further.
  const events = ['keydown', 'mousedown', 'pointerup', 'touchend'];
  const resume = function () {
    if (context.state === 'suspended') context.resume();
  };
  // (Kept for the context's life: a phone's browser may suspend it again, as for a call.)
  const tell = function () {
    if (Module.qelSoundWaits) Module.qelSoundWaits(context.state === 'suspended');
  };
  events.forEach(function (e) { window.addEventListener(e, resume, true); });
  context.addEventListener('statechange', tell);
  tell();
}
