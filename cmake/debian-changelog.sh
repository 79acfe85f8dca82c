#!/bin/sh
# Writes the Debian changelog of VUK's packages from CHANGELOG.md: one entry
# for each released version (a "## <version> — <date>" heading), with that
# version's items, and gzips it as Debian keeps it.
#
#   debian-changelog.sh <CHANGELOG.md> <maintainer> <changelog.gz>
set -eu
in=$1 maintainer=$2 out=$3
awk -v maintainer="$maintainer" '
# Prints the item gathered so far, its words wrapped at 78 columns.
function flush_item(   n, words, i, line) {
    n = split(item, words, " ")
    line = "  *"
    for (i = 1; i <= n; i++) {
        if (length(line) + 1 + length(words[i]) > 78 && line != "  *" && line != "   ") {
            print line
            line = "   "
        }
        line = line " " words[i]
    }
    if (n) print line
    item = ""
}
function close_entry(   cmd, stamp) {
    flush_item()
    if (open) {
        cmd = "LC_ALL=C date -u -R -d " date
        cmd | getline stamp
        close(cmd)
        printf "\n -- %s  %s\n", maintainer, stamp
        open = 0
    }
}
/^#/ { flush_item() }
/^## / {
    close_entry()
    # "## 0.1.0 — 2026-12-22": the version, then the date; "Unreleased" has neither.
    if (match($0, /^## [0-9]+\.[0-9]+\.[0-9]+ /)) {
        version = substr($0, 4, RLENGTH - 4)
        date = $NF
        if (entries++) printf "\n"
        printf "vuk (%s) unstable; urgency=medium\n\n", version
        open = 1
    }
    next
}
!open { next }
/^- / { flush_item(); item = substr($0, 3); next }
/^  [^ ]/ { item = item " " substr($0, 3); next }
END { close_entry() }
' "$in" | gzip -9n >"$out"
