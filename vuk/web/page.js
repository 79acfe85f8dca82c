// The page's side of the programs in a web page (an emscripten JS library;
// page.h), for VUK's web build and the DOS build's web front end: the canvas
// and its 2-D context, rectangles of pixels put on it, the web build's key
// events queued for its event pump, the browser's turn, the messages that
// the page shows and main's exit status. The C++ side calls these functions
// at start-up and at every refresh; nothing here calls into the program.
//
// The canvas is Module.canvas, or the page's element with id "canvas". It
// is drawn at the device's pixel ratio, one canvas pixel to one device
// pixel, without smoothing; its size follows the size the page gives it, up
// to MAX_SIDE pixels a side: a larger canvas holds a picture a whole factor
// smaller, which the browser scales up to the page's size without
// smoothing. When the program ends, the page's keys go back to the browser.
mergeInto(LibraryManager.library, {
  $VUK__page: {
    canvas: null,
    context: null,
    keys: [],          // [code, down] pairs, oldest first
    delivered: null,   // the key codes that the program receives
    image: null,       // the ImageData over the composed pixels
    imageAt: 0,
    imageBuffer: null,
    firstFrame: 0,     // performance.now() of the first frame shown
    lost: false,       // the browser dropped the canvas's pixels, or was hidden
    listeners: [],     // [target, type, function, capture] of what the page took
    MAX_SIDE: 4096,    // the picture's largest side; every browser makes such a canvas

    // Listens until the program ends.
    on: function(target, type, listener, capture) {
      target.addEventListener(type, listener, capture);
      VUK__page.listeners.push([target, type, listener, capture]);
    },

    // The program has ended: the keys and the focus are the browser's again.
    release: function() {
      var page = VUK__page;
      page.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], l[3]); });
      page.listeners = [];
      page.keys = [];
    },

    // The function keys that the browser keeps for the full screen and its
    // tools, whatever the program could receive.
    neverTaken: function(e) {
      return e.code === 'F11' || e.code === 'F12';
    },

    // Shows a message in the page, through the page's Module.vukSay when
    // it has one, and on the console in any case.
    say: function(text) {
      if (Module['vukSay']) Module['vukSay'](text);
      if (Module['printErr']) Module['printErr'](text);
    },

    // The browser's reload and close keys keep their meaning.
    browserKeeps: function(e) {
      var ctrl = e.ctrlKey || e.metaKey;
      return e.code === 'F5' ||
             (ctrl && (e.code === 'KeyR' || e.code === 'KeyW' || e.code === 'F4'));
    },

    listen: function() {
      var page = VUK__page;
      var onKey = function(down) {
        return function(e) {
          if (!page.delivered.has(e.code) || page.neverTaken(e)) {
            // Shift and Ctrl reach the pump for the Shift state, and
            // nothing else of the page's keys is taken.
            if (e.code !== 'ShiftLeft' && e.code !== 'ControlLeft') return;
          } else if (!page.browserKeeps(e)) {
            e.preventDefault();
          }
          if (page.keys.length < 4096) page.keys.push([e.code, down]);
        };
      };
      page.on(window, 'keydown', onKey(1), true);
      page.on(window, 'keyup', onKey(0), true);
      // A key held while the page loses the focus is released there.
      page.on(window, 'blur', function() {
        page.keys.push(['', 2]);
      });
    },
  },

  // 1 when the page has a canvas with a 2-D context; otherwise the page
  // says what is missing and 0 is returned. `codes` lists, space-separated,
  // the key codes (KeyboardEvent.code) that the program receives; none (0)
  // for a program that listens to the page's keys itself. With `lowLatency`
  // the canvas is desynchronized.
  VUK__PageOpen__deps: ['$VUK__page', '$Asyncify'],
  // A main that gave the browser its turn returns into the browser's turn,
  // not into the runtime's start, which then ends the program with status
  // 0 whatever main returned; this keeps main's value as the exit status.
  VUK__PageOpen__postset:
      'addOnPostRun(function() {' +
      '  if (Asyncify.currData) Asyncify.asyncPromiseHandlers = {' +
      '    resolve: function(status) { EXITSTATUS = status; },' +
      '    reject: function(error) { throw error; },' +
      '  };' +
      '});',
  VUK__PageOpen: function(codes, lowLatency) {
    var page = VUK__page;
    page.canvas = Module['canvas'] || document.getElementById('canvas');
    if (!page.canvas || !page.canvas.getContext) {
      page.say('This page has no canvas for the program to draw in.');
      return 0;
    }
    page.context = page.canvas.getContext('2d', {alpha: false, desynchronized: !!lowLatency});
    if (!page.context) {
      page.say('This browser gives the canvas no 2-D drawing context.');
      return 0;
    }
    page.context.imageSmoothingEnabled = false;
    page.canvas.style.imageRendering = 'pixelated';
    // A canvas whose pixels the browser dropped is drawn again in full, and
    // so is a page shown again after nothing was drawn while it was hidden.
    page.on(page.canvas, 'contextrestored', function() { page.lost = true; });
    page.on(document, 'visibilitychange', function() { page.lost = true; });
    // However the program ends, its listeners go.
    ['onExit', 'onAbort'].forEach(function(name) {
      var then = Module[name];
      Module[name] = function(what) {
        page.release();
        if (then) then(what);
      };
    });
    if (codes) {
      page.delivered = new Set(UTF8ToString(codes).split(' '));
      page.listen();
    }
    return 1;
  },

  // The picture's size: the canvas's size in device pixels, as the page
  // lays it out now, or a whole factor of it where that exceeds MAX_SIDE;
  // the canvas's own pixels are set to it when they differ (which clears
  // it). Returns 1 when the canvas holds nothing of what was put on it: its
  // size changed, the browser dropped its pixels, or the page was hidden.
  VUK__PageSize__deps: ['$VUK__page'],
  VUK__PageSize: function(w, h) {
    var canvas = VUK__page.canvas;
    var ratio = window.devicePixelRatio || 1;
    var box = canvas.getBoundingClientRect();
    var width = Math.max(1, Math.round(box.width * ratio));
    var height = Math.max(1, Math.round(box.height * ratio));
    var factor = Math.ceil(Math.max(width, height) / VUK__page.MAX_SIDE);
    width = Math.max(1, Math.round(width / factor));
    height = Math.max(1, Math.round(height / factor));
    var changed = VUK__page.lost ? 1 : 0;
    VUK__page.lost = false;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      VUK__page.context.imageSmoothingEnabled = false;
      changed = 1;
    }
    HEAP32[w >> 2] = width;
    HEAP32[h >> 2] = height;
    return changed;
  },

  // The rectangle x, y, rw x rh of the w x h picture composed at `pixels`
  // (RGBA bytes, w x 4 a row) goes to the canvas.
  VUK__PageShow__deps: ['$VUK__page'],
  VUK__PageShow: function(pixels, w, h, x, y, rw, rh) {
    var page = VUK__page;
    if (!page.image || page.imageAt !== pixels || page.imageBuffer !== HEAPU8.buffer ||
        page.image.width !== w || page.image.height !== h) {
      page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
      page.imageAt = pixels;
      page.imageBuffer = HEAPU8.buffer;
    }
    page.context.putImageData(page.image, 0, 0, x, y, rw, rh);
    if (!page.firstFrame) {
      page.firstFrame = performance.now();
      Module['vukFirstFrame'] = page.firstFrame;
    }
  },

  // The oldest key event waiting: its code copied into `code` (at most
  // `size` bytes with the terminating zero); returns 1 for a press, 0 for a
  // release, 2 when the page lost the focus, -1 when none waits.
  VUK__PageNextKey__deps: ['$VUK__page'],
  VUK__PageNextKey: function(code, size) {
    var event = VUK__page.keys.shift();
    if (!event) return -1;
    stringToUTF8(event[0], code, size);
    return event[1];
  },

  // Gives the browser its turn and comes back in its next task: a message
  // to the page itself, which the browser does not hold back as it holds a
  // nested zero-delay timer to 4 ms. The browser draws in that turn when a
  // frame is due.
  VUK__PageYield__deps: ['$VUK__page', '$Asyncify', '$callUserCallback',
                         '$runtimeKeepalivePush', '$runtimeKeepalivePop'],
  VUK__PageYield: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      var page = VUK__page;
      if (!page.channel) {
        page.channel = new MessageChannel();
        page.channel.port1.onmessage = function() {
          var wake = page.wake;
          page.wake = null;
          runtimeKeepalivePop();
          callUserCallback(wake);
        };
      }
      page.wake = wakeUp;
      runtimeKeepalivePush();
      page.channel.port2.postMessage(0);
    });
  },

  // 1 while the page is hidden (a tab in the background, a minimised
  // window): nothing need be drawn.
  VUK__PageHidden: function() {
    return document.hidden ? 1 : 0;
  },

  VUK__PageSay__deps: ['$VUK__page'],
  VUK__PageSay: function(text) {
    VUK__page.say(UTF8ToString(text));
  },
});
