#!/usr/bin/env bash
# Builds the small consumer project against VUK and runs its two programs.
#   consumer_test.sh install <vuk build dir> <run_com> [compiler flags]
#     installs the build into a temporary prefix and uses find_package, and
#     also builds the SDL2 program through pkg-config;
#   consumer_test.sh subdirectory <vuk source dir> <run_com> [compiler flags]
#     takes VUK in through add_subdirectory.
# The compiler flags are the ones VUK itself was built with (sanitizers).
set -euo pipefail
mode=$1 vuk=$2 run_com=$3 flags=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

configure=(cmake -S "$here/project" -B "$work/build" -DCMAKE_BUILD_TYPE=Debug
           "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=$flags")
case "$mode" in
install)
    cmake --install "$vuk" --prefix "$work/prefix" >/dev/null
    "${configure[@]}" "-DCMAKE_PREFIX_PATH=$work/prefix" >/dev/null
    # The pkg-config route for the SDL2 build.
    export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
    # shellcheck disable=SC2046,SC2086
    g++ -std=c++17 $flags "$here/project/hello_sdl.cpp" -o "$work/hello_sdl_pc" \
        $(pkg-config --cflags --libs vuk-sdl)
    SDL_VIDEODRIVER=dummy "$work/hello_sdl_pc"
    echo "pkg-config build: ok"
    ;;
subdirectory)
    "${configure[@]}" "-DVUK_SOURCE_DIR=$vuk" >/dev/null
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
cmake --build "$work/build" -j 4 >/dev/null

SDL_VIDEODRIVER=dummy "$work/build/hello_sdl"
echo "hello_sdl: ok"

screen=$("$run_com" "$work/build/dos/HELLO.COM")
echo "$screen"
[ "$(sed -n 1p <<<"$screen")" = "exit 0" ]
[ "$(sed -n 2p <<<"$screen" | cut -c1)" = "*" ]
[ "$(sed -n 4p <<<"$screen" | cut -c2-15)" = "HELLO FROM DOS" ]
echo "HELLO.COM: ok"
