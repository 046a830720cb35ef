// Runs before the game's generated JavaScript. SDL built for the browser expects the runtime to
// offer autoResumeAudioContext, which this emscripten's runtime lacks: browsers start an audio
// context suspended until the player clicks or presses a key, so it is resumed then.
function autoResumeAudioContext(context, elements) {
  const targets = elements || [document, document.getElementById('canvas')];
  const resume = function () {
    if (context.state === 'suspended') context.resume();
    if (context.state !== 'suspended') {
      targets.forEach(function (t) {
        if (!t) return;
        ['keydown', 'mousedown', 'touchstart'].forEach(function (e) { t.removeEventListener(e, resume); });
      });
    }
  };
  targets.forEach(function (t) {
    if (!t) return;
    ['keydown', 'mousedown', 'touchstart'].forEach(function (e) { t.addEventListener(e, resume); });
  });
}
