#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once with
# warnings as errors, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer. Both passes run even when the first fails
# (or its build does).
# The output ends with the failed and the skipped tests of each pass (each
# skipped one with its reason), then one closing line per pass:
#   plain: 287 passed, 0 failed, 1 skipped
#   sanitizers: 250 passed, 0 failed, 1 skipped
# The exit status is non-zero when either pass failed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/xvfb.sh
vuk_install_packages build test package web engines
vuk_start_xvfb

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy
# intercept_tls_get_addr=0: this compiler's leak checker can misread a
# dynamic TLS block at exit and crash on it (seen with SDL's X11 threads).
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# build <dir> <cmake options...>: configures and builds; false if either
# failed, and the pass of that build then has no results.
build() {
    local dir=$1
    shift
    rm -f "$dir/test-results.xml"
    cmake -S . -B "$dir" "$@" && cmake --build "$dir" -j "$jobs" && return 0
    echo "error: the build in $dir failed; its tests do not run" >&2
    return 1
}

# run_pass <build dir>: the pass's results go to <build dir>/test-results.xml.
run_pass() {
    ctest --test-dir "$1" --output-on-failure -j "$jobs" --output-junit "$PWD/$1/test-results.xml" ||
        true
}

plain_built=yes
sanitizers_built=yes
build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUK_WERROR=ON || plain_built=
build build-asan -DCMAKE_BUILD_TYPE=Debug -DVUK_WERROR=ON -DVUK_SANITIZE=ON || sanitizers_built=

echo "== tests =="
[ -z "$plain_built" ] || run_pass build
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
[ -z "$sanitizers_built" ] || run_pass build-asan
echo "== results =="
python3 scripts/ctest_results.py passes plain=build/test-results.xml \
    sanitizers=build-asan/test-results.xml
