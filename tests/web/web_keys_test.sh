#!/usr/bin/env bash
# WEB_KEYS as the pages get them, and the configure step's word on keys it
# cannot take: each case the keys given and the line shown (an extended
# regular expression), "keys: ..." when they are taken.
#   web_keys_test.sh <cmake>
set -uo pipefail
cmake=$1
here=$(dirname "$0")
failures=0
expect() {
    local keys=$1 line=$2 shown
    shown=$("$cmake" "-DKEYS=$keys" -P "$here/web_keys.cmake" 2>&1 | tr '\n' ' ' | tr -s ' ')
    if grep -Eq -- "$line" <<<"$shown"; then
        echo "ok   '$keys': $(grep -Eo -m1 -- "$line" <<<"$shown")"
    else
        echo "FAIL '$keys': no line matching $line in: $shown"
        failures=$((failures + 1))
    fi
}
expect "" '^keys: $'
expect "  Space=Fire
  Escape  " '^keys: Space=Fire Escape $'
expect "[KeyQ KeyW KeyE KeyA KeyS KeyD KeyZ KeyX KeyC] KeyK" \
    '^keys: \[ KeyQ KeyW KeyE KeyA KeyS KeyD KeyZ KeyX KeyC \] KeyK $'
expect "[. ArrowUp . ArrowLeft . ArrowRight . ArrowDown .]" \
    '^keys: \[ \. ArrowUp \. ArrowLeft \. ArrowRight \. ArrowDown \. \] $'
expect 'KeyA=<b>&"' '^keys: KeyA=&lt;b&gt;&amp;&quot; $'
expect "[KeyQ KeyW KeyE] Space" 'WEB_KEYS: a pad of 3 places, not 9'
expect "[KeyQ KeyW KeyE KeyA KeyS KeyD KeyZ KeyX KeyC" 'WEB_KEYS: a pad without its "\]"'
expect "KeyQ]" 'WEB_KEYS: a "\]" without its "\["'
expect "[KeyQ [KeyW]" 'WEB_KEYS: a pad inside a pad'
expect "Space . Enter" 'WEB_KEYS: "\." is not <KeyboardEvent.code>\[=<label>\]'
expect "Space= Enter" 'WEB_KEYS: "Space=" is not <KeyboardEvent.code>'
expect "1Key" 'WEB_KEYS: "1Key" is not <KeyboardEvent.code>'
[ "$failures" -eq 0 ]
