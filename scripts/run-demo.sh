#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the plasma demo.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
vuk_install_packages build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"
exec build/demo/vukdemo
