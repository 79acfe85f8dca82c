#!/usr/bin/env bash
# Installs what is missing, builds vukdemo and what it needs (none of the
# tests) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
vuk_install_packages demo
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target vukdemo
exec build/demo/vukdemo
