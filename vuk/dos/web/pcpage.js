// The DOS page's own side (an emscripten JS library; pcpage.h), beside the
// page's side that both web builds share (vuk/web/page.js): the page's key
// presses queued for the web front end, the waits that give the browser its
// turn until a key comes, and the PC speaker as a Web Audio square wave.
// Nothing here calls into the program.
mergeInto(LibraryManager.library, {
  $VUK__pc: {
    keys: [],       // [key, code, modifiers] of the presses, oldest first
    wake: null,     // ends the wait that is on, with 1 when a key came
    audio: null,    // {context, oscillator, gain}, from the first key press
    divisor: 0,     // the speaker as the program set it
    sounding: 0,
    silence: 0,     // the timer that suspends the audio after a silent second

    // Browsers allow sound only after a gesture: the first key press.
    startAudio: function() {
      var pc = VUK__pc;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (pc.audio || !Context) return;
      var context = new Context();
      var oscillator = context.createOscillator();
      var gain = context.createGain();
      oscillator.type = 'square';
      gain.gain.value = 0;
      oscillator.connect(gain);
      gain.connect(context.destination);
      oscillator.start();
      pc.audio = {context: context, oscillator: oscillator, gain: gain};
      pc.sound();
    },

    // The square wave at 1193182 Hz / divisor while the speaker is on; a
    // frequency that the audio cannot sample is silence, as on the desktop.
    sound: function() {
      var pc = VUK__pc;
      var audio = pc.audio;
      if (!audio) return;
      var hz = 1193182 / (pc.divisor || 65536);
      var on = pc.sounding && hz * 2 < audio.context.sampleRate;
      if (on) {
        audio.oscillator.frequency.value = hz;
        audio.gain.gain.value = 0.1;
        clearTimeout(pc.silence);
        pc.silence = 0;
        if (audio.context.state === 'suspended') audio.context.resume();
      } else {
        audio.gain.gain.value = 0;
        if (!pc.silence) {
          pc.silence = setTimeout(function() {
            pc.silence = 0;
            if (!pc.sounding) audio.context.suspend();
          }, 1000);
        }
      }
    },
  },

  // The browser's reload and close keys keep their meaning, as in the
  // shared page's own keys.
  VUK__PcPageListen__deps: ['$VUK__pc', '$VUK__page'],
  VUK__PcPageListen: function() {
    var pc = VUK__pc;
    window.addEventListener('keydown', function(e) {
      if (VUK__page.browserKeeps(e)) return;
      e.preventDefault();
      pc.startAudio();
      var modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
      if (pc.keys.length < 64) pc.keys.push([e.key, e.code, modifiers]);
      if (pc.wake) pc.wake(1);
    }, true);
    // What the tests read of the speaker.
    Module['vukSpeaker'] = function() {
      var audio = pc.audio;
      return {
        divisor: pc.divisor, sounding: pc.sounding,
        frequency: audio ? audio.oscillator.frequency.value : 0,
        gain: audio ? audio.gain.gain.value : 0,
        state: audio ? audio.context.state : 'none',
      };
    };
  },

  VUK__PcPageNextKey__deps: ['$VUK__pc'],
  VUK__PcPageNextKey: function(key, code, size) {
    var press = VUK__pc.keys.shift();
    if (!press) return -1;
    stringToUTF8(press[0], key, size);
    stringToUTF8(press[1], code, size);
    return press[2];
  },

  VUK__PcPageWait__deps: ['$VUK__pc', '$Asyncify', '$callUserCallback',
                          '$runtimeKeepalivePush', '$runtimeKeepalivePop'],
  VUK__PcPageWait: function(milliseconds) {
    var pc = VUK__pc;
    // A key already waiting ends the wait at once; but not while the stack
    // comes back from a wait, which must go through handleSleep again.
    if (pc.keys.length && Asyncify.state === Asyncify.State.Normal) return 1;
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      pc.wake = function(typed) {
        pc.wake = null;
        clearTimeout(timer);
        runtimeKeepalivePop();
        callUserCallback(function() { wakeUp(typed); });
      };
      runtimeKeepalivePush();
      timer = setTimeout(function() { if (pc.wake) pc.wake(0); }, milliseconds);
    });
  },

  VUK__PcPageSpeaker__deps: ['$VUK__pc'],
  VUK__PcPageSpeaker: function(divisor, sounding) {
    VUK__pc.divisor = divisor;
    VUK__pc.sounding = sounding;
    VUK__pc.sound();
  },
});
