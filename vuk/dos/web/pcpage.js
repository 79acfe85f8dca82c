// The DOS page's own side (an emscripten JS library; pcpage.h), beside the
// page's side that both web builds share (vuk/web/page.js): the page's key
// presses queued for the web front end, the waits that give the browser its
// turn until a key comes, and the PC speaker as a Web Audio square wave.
// Nothing here calls into the program. The page takes only the keys that
// the program can receive, never F11 and F12, and none once it has ended.
mergeInto(LibraryManager.library, {
  $VUK__pc: {
    keys: [],       // [key, code, modifiers] of the presses, oldest first
    wake: null,     // ends the wait that is on, with 1 when a key came
    audio: null,    // {context, oscillator, gain}, from the first key press
    divisor: 0,     // the speaker as the program set it
    sounding: 0,
    silence: 0,     // the timer that suspends the audio after a silent second
    // What the speaker did while the audio was not running yet (a browser
    // may start it late): [performance.now(), divisor, sounding], oldest
    // first, played in order once it runs, late rather than never.
    queue: [],
    replayEnd: 0,   // the audio's time when the last queued change has played
    replayed: [],   // [audio time, frequency, gain] of each change played late

    // The keys that the program can receive (webkeys.cpp): the named keys
    // of the PC, Ctrl or Alt with a key of its place, a character.
    // (A plain array: the library keeps functions and plain data only.)
    named: ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End', 'PageUp',
            'PageDown', 'Insert', 'Delete', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8',
            'F9', 'F10', 'Escape', 'Enter', 'Backspace', 'Tab'],
    receivable: function(e) {
      if (VUK__page.neverTaken(e)) return false;
      if (VUK__pc.named.indexOf(e.key) >= 0) return true;
      if (e.ctrlKey !== e.altKey) {
        return /^(Key[A-Z]|Digit[0-9]|Minus|Equal|BracketLeft|BracketRight|Backslash)$/
            .test(e.code);
      }
      return e.key.length === 1 || (e.key.length === 2 && e.key.codePointAt(0) > 0xFFFF);
    },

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
      context.onstatechange = function() {
        if (context.state === 'running') pc.replay();
      };
      pc.sound();
    },

    // The frequency and gain of the speaker as set: a frequency that the
    // audio cannot sample is silence, as on the desktop.
    tone: function(divisor, sounding) {
      var hz = 1193182 / (divisor || 65536);
      var on = sounding && hz * 2 < VUK__pc.audio.context.sampleRate;
      return [hz, on ? 0.1 : 0];
    },

    // The queued changes, from now on at the pace that the program made
    // them.
    replay: function() {
      var pc = VUK__pc;
      var audio = pc.audio;
      var queue = pc.queue;
      pc.queue = [];
      if (!queue.length) return;
      var start = audio.context.currentTime;
      queue.forEach(function(change) {
        var when = start + (change[0] - queue[0][0]) / 1000;
        var tone = pc.tone(change[1], change[2]);
        if (tone[1]) audio.oscillator.frequency.setValueAtTime(tone[0], when);
        audio.gain.gain.setValueAtTime(tone[1], when);
        pc.replayEnd = when;
        if (pc.replayed.length < 256) pc.replayed.push([when - start, tone[0], tone[1]]);
      });
    },

    // The square wave at 1193182 Hz / divisor while the speaker is on. Until
    // the audio runs, the change waits in the queue; while queued changes
    // still play, it follows them.
    sound: function() {
      var pc = VUK__pc;
      var audio = pc.audio;
      if (!audio) return;
      var tone = pc.tone(pc.divisor, pc.sounding);
      var on = tone[1] > 0;
      var context = audio.context;
      if (context.state !== 'running') {
        if (pc.queue.length < 1024) pc.queue.push([performance.now(), pc.divisor, pc.sounding]);
      } else if (context.currentTime < pc.replayEnd) {
        if (on) audio.oscillator.frequency.setValueAtTime(tone[0], pc.replayEnd);
        audio.gain.gain.setValueAtTime(tone[1], pc.replayEnd);
      } else if (on) {
        audio.oscillator.frequency.value = tone[0];
        audio.gain.gain.value = tone[1];
      } else {
        audio.gain.gain.value = 0;
      }
      if (on) {
        clearTimeout(pc.silence);
        pc.silence = 0;
        if (context.state === 'suspended') context.resume();
      } else {
        if (!pc.silence) {
          pc.silence = setTimeout(function() {
            pc.silence = 0;
            if (!pc.sounding && context.state === 'running' &&
                context.currentTime >= pc.replayEnd) context.suspend();
          }, 1000);
        }
      }
    },
  },

  // The browser's reload and close keys keep their meaning, as in the
  // shared page's own keys; so do the keys that the program cannot receive.
  // The listener goes when the program ends (VUK__page.release).
  VUK__PcPageListen__deps: ['$VUK__pc', '$VUK__page'],
  VUK__PcPageListen: function() {
    var pc = VUK__pc;
    VUK__page.on(window, 'keydown', function(e) {
      pc.startAudio();
      if (VUK__page.browserKeeps(e) || !pc.receivable(e)) return;
      e.preventDefault();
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
        queued: pc.queue.length, replayed: pc.replayed,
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
