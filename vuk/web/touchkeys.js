// The keys of a page on a touch screen: a strip of buttons beside the
// picture (below it when the page is taller than wide), one for each key
// that the program takes, and a text field that the phone's own keyboard
// types into after a tap on the picture. Every press becomes a keydown and
// every release a keyup, dispatched at the canvas with the key's
// KeyboardEvent.code and .key, so that the program's page takes it as it
// takes a key of a real keyboard.
//
// The keys come from the data-keys attribute of the element with id
// "vuk-touch", which becomes the strip: "<code>[=<label>] ...", and nine of
// them between "[" and "]" as a 3 x 3 pad, "." for an empty place in it.
// The strip shows on a device whose primary pointer is coarse, or from the
// first touch; ?keys=1 or ?keys=0 in the address forces it on or off.
// Nothing here runs while nothing is touched: no timers, no frames.
(function () {
  'use strict';
  var strip = document.getElementById('vuk-touch');
  if (!strip) return;
  var canvas = document.getElementById('canvas');
  var DEFAULT_KEYS = '[. ArrowUp . ArrowLeft . ArrowRight . ArrowDown .] Space Enter Escape';
  var LABELS = {ArrowLeft: '\u2190', ArrowUp: '\u2191', ArrowRight: '\u2192',
                ArrowDown: '\u2193', Escape: 'Esc', Backspace: '\u232b'};
  // The character of each key that types one on a US keyboard, unshifted.
  var CHARACTERS = {Space: ' ', Minus: '-', Equal: '=', BracketLeft: '[', BracketRight: ']',
                    Backslash: '\\', Semicolon: ';', Quote: "'", Backquote: '`', Comma: ',',
                    Period: '.', Slash: '/'};
  var SHIFTED_DIGITS = ')!@#$%^&*(';
  var SHIFTED_PUNCTUATION = {'_': 'Minus', '+': 'Equal', '{': 'BracketLeft',
                             '}': 'BracketRight', '|': 'Backslash', ':': 'Semicolon',
                             '"': 'Quote', '~': 'Backquote', '<': 'Comma', '>': 'Period',
                             '?': 'Slash'};

  // KeyboardEvent.key of a code, unshifted: its character, or its name.
  function keyOf(code) {
    if (/^Key[A-Z]$/.test(code)) return code.charAt(3).toLowerCase();
    if (/^Digit[0-9]$/.test(code)) return code.charAt(5);
    return CHARACTERS[code] || code;
  }

  function labelOf(code) {
    if (/^(Key[A-Z]|Digit[0-9])$/.test(code)) return code.charAt(code.length - 1);
    return LABELS[code] || code;
  }

  // The code of a typed character's key, and whether Shift makes it; a
  // character of no US key goes with no code.
  function pressOf(character) {
    if (/^[a-z]$/.test(character)) return {code: 'Key' + character.toUpperCase(), shift: false};
    if (/^[A-Z]$/.test(character)) return {code: 'Key' + character, shift: true};
    if (/^[0-9]$/.test(character)) return {code: 'Digit' + character, shift: false};
    var digit = SHIFTED_DIGITS.indexOf(character);
    if (digit >= 0) return {code: 'Digit' + digit, shift: true};
    if (SHIFTED_PUNCTUATION[character]) return {code: SHIFTED_PUNCTUATION[character], shift: true};
    for (var name in CHARACTERS) {
      if (CHARACTERS[name] === character) return {code: name, shift: false};
    }
    return {code: '', shift: false};
  }

  function send(type, code, key, shift) {
    (canvas || window).dispatchEvent(new KeyboardEvent(type, {
      code: code, key: key, shiftKey: !!shift, bubbles: true, cancelable: true}));
  }

  // A key may be held by several fingers (and the mouse): it goes down
  // with the first and up with the last.
  function press(button) {
    if (button.vukHeld++ > 0) return;
    button.classList.add('vuk-down');
    send('keydown', button.dataset.key, keyOf(button.dataset.key));
  }

  function release(button) {
    if (button.vukHeld === 0 || --button.vukHeld > 0) return;
    button.classList.remove('vuk-down');
    send('keyup', button.dataset.key, keyOf(button.dataset.key));
  }

  function makeKey(place) {
    var button = document.createElement('button');
    button.type = 'button';
    var equals = place.indexOf('=');
    var code = equals < 0 ? place : place.slice(0, equals);
    button.textContent = equals < 0 ? labelOf(code) : place.slice(equals + 1);
    button.dataset.key = code;
    button.className = 'vuk-key';
    button.tabIndex = -1; // the focus stays where the keyboard's keys go
    button.vukHeld = 0;
    return button;
  }

  function build(keys) {
    var group = null;
    var loose = null;
    keys.replace(/\[/g, ' [ ').replace(/\]/g, ' ] ').split(/\s+/).forEach(function (place) {
      if (!place) return;
      if (place === '[') {
        group = document.createElement('div');
        group.className = 'vuk-pad';
        strip.appendChild(group);
      } else if (place === ']') {
        group = null;
      } else if (group && place === '.') {
        group.appendChild(document.createElement('span'));
      } else if (group) {
        group.appendChild(makeKey(place));
      } else {
        if (!loose) {
          loose = document.createElement('div');
          loose.className = 'vuk-row';
          strip.appendChild(loose);
        }
        loose.appendChild(makeKey(place));
      }
    });
  }

  function keyAt(target) {
    return target && target.closest ? target.closest('button[data-key]') : null;
  }

  var fingers = {}; // touch identifier -> the button that it holds
  function onTouchStart(e) {
    e.preventDefault(); // no mouse events, no long-press menu, no zoom
    for (var i = 0; i < e.changedTouches.length; ++i) {
      var touch = e.changedTouches[i];
      var button = keyAt(touch.target);
      if (button && !fingers[touch.identifier]) {
        fingers[touch.identifier] = button;
        press(button);
      }
    }
  }
  function onTouchEnd(e) {
    e.preventDefault();
    for (var i = 0; i < e.changedTouches.length; ++i) {
      var id = e.changedTouches[i].identifier;
      if (fingers[id]) {
        release(fingers[id]);
        delete fingers[id];
      }
    }
  }

  var clicked = null; // the button that the mouse holds
  function onMouseUp() {
    window.removeEventListener('mouseup', onMouseUp, true);
    if (clicked) release(clicked);
    clicked = null;
  }

  function listen() {
    strip.addEventListener('touchstart', onTouchStart, {passive: false});
    strip.addEventListener('touchend', onTouchEnd, {passive: false});
    strip.addEventListener('touchcancel', onTouchEnd, {passive: false});
    strip.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // For a strip forced on where there is a mouse.
    strip.addEventListener('mousedown', function (e) {
      var button = keyAt(e.target);
      e.preventDefault();
      if (e.button !== 0 || !button || clicked) return;
      clicked = button;
      press(button);
      window.addEventListener('mouseup', onMouseUp, true);
    });
  }

  var shown = false;
  function show() {
    if (shown) return;
    shown = true;
    build(strip.dataset.keys || DEFAULT_KEYS);
    listen();
    strip.hidden = false;
    document.documentElement.classList.add('vuk-touch');
  }

  // The phone's own keyboard types into an invisible field, which a tap
  // on the picture focuses; each character is a press and a release.
  var field = null;
  function typeInto() {
    if (!field) {
      field = document.createElement('input');
      field.type = 'text';
      field.className = 'vuk-typing';
      field.setAttribute('aria-label', 'Keys for the program');
      field.setAttribute('autocomplete', 'off');
      field.setAttribute('autocapitalize', 'off');
      field.setAttribute('autocorrect', 'off');
      field.spellcheck = false;
      // A keyboard that composes words hands them over when it ends one.
      var typed = function (e) {
        if (e.isComposing) return;
        var text = field.value;
        field.value = '';
        Array.from(text).forEach(function (character) {
          var press = pressOf(character);
          send('keydown', press.code, character, press.shift);
          send('keyup', press.code, character, press.shift);
        });
      };
      field.addEventListener('input', typed);
      field.addEventListener('compositionend', typed);
      document.body.appendChild(field);
    }
    field.focus();
  }

  var forced = /[?&]keys=([01])(?:&|$)/.exec(location.search);
  if (forced) {
    if (forced[1] === '1') show();
  } else if (window.matchMedia && matchMedia('(pointer: coarse)').matches) {
    show();
  } else {
    window.addEventListener('touchstart', function first() {
      window.removeEventListener('touchstart', first, true);
      show();
    }, true);
  }
  // The tap's own mouse events would give the focus back to the canvas.
  if (canvas) {
    canvas.addEventListener('touchend', function (e) {
      e.preventDefault();
      typeInto();
    });
  }
})();
