// The console's bell: the program beeps (the bell character) at a key the line editor refuses.
// xterm.js only reports it; the page sounds a short tone, as the PC's speaker does, and counts
// the bells for scripts that drive the page.
'use strict';

window.quorvath = window.quorvath || {};

(() => {
  const pitch = 880;
  const seconds = 0.12;
  const loudness = 0.05;

  function createBell(terminal) {
    let count = 0;
    let audio = null;

    // A browser lets a page sound only after the user has acted on it; a key press has.
    function sound() {
      try {
        audio = audio ?? new AudioContext();
        const tone = audio.createOscillator();
        const gain = audio.createGain();
        tone.type = 'square';
        tone.frequency.value = pitch;
        gain.gain.value = loudness;
        tone.connect(gain).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + seconds);
      } catch {
        // No audio here (none allowed yet, or no device): the bell stays silent.
      }
    }

    terminal.onBell(() => {
      count += 1;
      sound();
    });
    return { count: () => count };
  }

  window.quorvath.createBell = createBell;
})();
