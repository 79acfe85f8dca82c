#!/usr/bin/env bash
# The manual pages as they are installed: Debian's man renders each one
# without a warning, and tromblix(6) lists the options that
# `tromblix --help` lists, no more and no fewer.
#
#   man_test.sh <tromblix> <folder of the gzipped pages>
set -uo pipefail
game=$1 pages=$2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for page in tromblix.6 vukdemo.6 vuk.3; do
    file=$pages/$page.gz
    if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" >"$pages/$page.txt" 2>"$pages/$page.err"; then
        fail "$page: man failed: $(head -3 "$pages/$page.err")"
    elif [ -s "$pages/$page.err" ]; then
        fail "$page: warnings:"$'\n'"$(cat "$pages/$page.err")"
    elif ! grep -q '^NAME' "$pages/$page.txt"; then
        fail "$page: rendered without a NAME section"
    fi
done

# The options: in --help, the lines "  --name  ..."; in the page, the
# items of OPTIONS, "       --name" at the start of a line.
help_options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p' | sort)
page_options=$(sed -n '/^OPTIONS/,/^[A-Z]/p' "$pages/tromblix.6.txt" |
    sed -n 's/^       \(--[a-z-]*\).*/\1/p' | sort)
if [ -z "$help_options" ]; then
    fail "tromblix --help lists no options"
elif [ "$help_options" != "$page_options" ]; then
    fail "options differ, --help < > tromblix(6):"$'\n'"$(diff <(echo "$help_options") <(echo "$page_options"))"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "manual pages: no warnings; tromblix(6) options as --help:" $help_options
