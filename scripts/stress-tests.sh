#!/usr/bin/env bash
# Runs the tests that drive windows, terminals and pages ROUNDS times on a
# machine that it loads itself with one busy loop per core, to find the
# tests that fail only now and then before CI does:
#   scripts/stress-tests.sh [ROUNDS] [LABELS]
# ROUNDS defaults to 10; LABELS is a comma-separated list of ctest labels,
# display,term,web when not given. The tests run from the plain build of
# run-tests.sh (build/), which is brought up to date, or made, first. At the
# end it prints, for each test that failed, the number of rounds it failed
# in and the output of its first failure, then a closing line
# "stress: N tests failed in R rounds". The exit status is non-zero when a
# test failed. The busy loops end with the script, however it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-10}
labels=${2:-display,term,web}
case $rounds in '' | *[!0-9]* | 0)
    echo "usage: $0 [ROUNDS] [LABELS], ROUNDS a whole number above 0" >&2
    exit 2
    ;;
esac
. scripts/deps.sh
. scripts/xvfb.sh
vuk_install_packages build test web engines
vuk_start_xvfb

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUK_WERROR=ON
fi
cmake --build build -j "$jobs"

# Each busy loop also looks, a few times a second, whether this script
# still runs, so that none outlives it even when it is killed outright.
load=()
running=
stop_load() {
    [ ${#load[@]} -eq 0 ] || kill "${load[@]}" 2>/dev/null || true
    load=()
}
trap 'stop_load; [ -z "$running" ] || kill "$running" 2>/dev/null; kill "$VUK_XVFB_PID" 2>/dev/null || true' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for _ in $(seq "$jobs"); do
    (while kill -0 $$ 2>/dev/null; do for ((i = 0; i < 100000; i++)); do :; done; done) &
    load+=($!)
done

results=build/stress
rm -rf "$results"
mkdir -p "$results"
label_regex="^(${labels//,/|})\$"
if ctest --test-dir build -N -L "$label_regex" | grep -q '^Total Tests: 0$'; then
    echo "error: no test has any of the labels $labels" >&2
    exit 2
fi
echo "== $rounds rounds of the tests labelled $labels, $jobs busy loops beside =="
files=()
for round in $(seq "$rounds"); do
    file=$results/round-$round.xml
    files+=("$file")
    # In the background, so that a signal to this script is acted on at once.
    ctest --test-dir build -L "$label_regex" -j "$jobs" --output-junit "$PWD/$file" \
        --test-output-size-failed 65536 >"$results/round-$round.log" 2>&1 &
    running=$!
    wait "$running" || true
    running=
    echo "round $round: $(grep -E '^[0-9]+% tests passed' "$results/round-$round.log" ||
        echo "no summary, see $results/round-$round.log")"
done
stop_load
python3 scripts/ctest_results.py rounds "${files[@]}"
