#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once with
# warnings as errors, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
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

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUK_WERROR=ON
cmake --build build -j "$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVUK_WERROR=ON -DVUK_SANITIZE=ON
cmake --build build-asan -j "$jobs"

echo "== tests =="
ctest --test-dir build --output-on-failure -j "$jobs"
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
ctest --test-dir build-asan --output-on-failure -j "$jobs"
