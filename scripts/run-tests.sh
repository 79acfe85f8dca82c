#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once with
# warnings as errors, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer. Both passes run even when the first fails.
# The output ends with the failed and the skipped tests of each pass (each
# skipped one with its reason), then one closing line per pass:
#   plain: 243 passed, 0 failed, 1 skipped
#   sanitizers: 228 passed, 0 failed, 1 skipped
# The exit status is non-zero when either pass failed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/xvfb.sh
vuk_install_packages build test package web
vuk_start_xvfb

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy
# intercept_tls_get_addr=0: this compiler's leak checker can misread a
# dynamic TLS block at exit and crash on it (seen with SDL's X11 threads).
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUK_WERROR=ON
cmake --build build -j "$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVUK_WERROR=ON -DVUK_SANITIZE=ON
cmake --build build-asan -j "$jobs"

# run_pass <build dir>: the pass's results go to <build dir>/test-results.xml.
run_pass() {
    rm -f "$1/test-results.xml"
    ctest --test-dir "$1" --output-on-failure -j "$jobs" --output-junit "$PWD/$1/test-results.xml" ||
        true
}

echo "== tests =="
run_pass build
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
run_pass build-asan
echo "== results =="
python3 scripts/ctest_results.py passes plain=build/test-results.xml \
    sanitizers=build-asan/test-results.xml
