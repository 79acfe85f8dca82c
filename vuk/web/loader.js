// The page's own code (index.html.in), run before the program's script:
// the status line, the Module object that the program's script takes up,
// and the program's files loaded with what went wrong said in the page.
//
// The body names the program (data-program), and for a served page its
// script (data-script) and WebAssembly (data-wasm), which this loads; the
// page that holds everything in one file (data-single-file) has neither; a
// served page whose program has one names it (data-alone).
(function () {
  'use strict';
  var body = document.body;
  var program = body.getAttribute('data-program');
  var script = body.getAttribute('data-script');
  var wasm = body.getAttribute('data-wasm');
  var single = body.getAttribute('data-single-file');
  var alone = body.getAttribute('data-alone'); // the page in one file, if made
  var status = document.getElementById('vuk-status');
  var canvas = document.getElementById('canvas');

  // What the program says and how it ends, as lines of the status line.
  function say(text) {
    var line = document.createElement('div');
    line.textContent = text;
    status.appendChild(line);
    status.hidden = false;
  }

  // The line that the page shows until this code runs, for a page whose
  // scripts cannot run at all.
  var loading = document.getElementById('vuk-loading');
  if (loading) loading.parentNode.removeChild(loading);
  status.hidden = !status.firstChild;

  // A file that could not be loaded: its name and why.
  function fault(file, why) {
    say('The page could not load ' + file + ': ' + why + '.');
  }

  // The HTTP status of a file that the browser would not load, or the
  // browser's reason when there is none.
  function statusOf(file, then) {
    fetch(file, {method: 'HEAD', cache: 'no-store'}).then(function (reply) {
      then(reply.ok ? 'the browser refused it (HTTP ' + reply.status + ', type ' +
                      (reply.headers.get('Content-Type') || 'none') + ')'
                    : 'HTTP ' + reply.status + (reply.statusText ? ' ' + reply.statusText : ''));
    }, function (error) {
      then(error.message || String(error));
    });
  }

  var Module = window.Module = {
    canvas: canvas,
    vukSay: say,
    printErr: function (text) { console.error(text); },
    onExit: function (code) {
      Module.vukExitStatus = code;
      say(program + ' ended with status ' + code + '.');
    },
    onAbort: function (what) {
      Module.vukExitStatus = 'abort';
      say(program + ' stopped: ' + what);
    },
  };
  canvas.focus();
  if (single) return; // the program's script follows in this file

  if (location.protocol === 'file:') {
    Module.vukExitStatus = 'unserved';
    say('This page loads ' + wasm + ', which a browser does not fetch for a page opened ' +
        'from a file. Serve its folder and open it from there: scripts/run-web.sh in VUK\'s ' +
        'tree, or python3 -m http.server in this folder, then http://127.0.0.1:8000/.' +
        (alone ? ' Or open ' + alone + ' beside this page\'s folder: it holds it all in ' +
                 'one file, and runs opened from a file.' : ''));
    return;
  }

  // The WebAssembly is fetched here, so that a file that is missing or no
  // module is named with its status or the browser's reason.
  Module.instantiateWasm = function (imports, receive) {
    fetch(wasm, {credentials: 'same-origin'}).then(function (reply) {
      if (!reply.ok) {
        throw 'HTTP ' + reply.status + (reply.statusText ? ' ' + reply.statusText : '');
      }
      return reply.arrayBuffer();
    }, function (error) {
      throw error.message || String(error);
    }).then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports).then(null, function (error) {
        throw 'it is no WebAssembly module that this browser runs (' + error.message + ')';
      });
    }).then(function (made) {
      receive(made.instance, made.module);
    }, function (why) {
      Module.vukExitStatus = 'unloaded';
      fault(wasm, why);
    });
    return {};
  };

  var element = document.createElement('script');
  element.src = script;
  element.async = true;
  element.onerror = function () {
    statusOf(script, function (why) {
      Module.vukExitStatus = 'unloaded';
      fault(script, why);
    });
  };
  body.appendChild(element);
})();
