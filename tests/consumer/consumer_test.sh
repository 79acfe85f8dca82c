#!/usr/bin/env bash
# Builds the small consumer project against VUK and runs its two programs.
#   consumer_test.sh install <vuk build dir> <run_com> <work dir> [compiler flags]
#     installs the build into <work dir>/prefix and uses find_package; also
#     builds the SDL2 program through pkg-config, and examples/ through the
#     package, and runs EXAMPLE.COM (the examples' builds are left in
#     <work dir>/examples for example_window_test.sh and
#     example_dos_linux_test.sh);
#   consumer_test.sh prefix <prefix> <run_com> <work dir> [compiler flags]
#     the same against VUK already installed in <prefix> (the unpacked
#     libvuk-dev package, say), wherever its library folder is;
#   consumer_test.sh subdirectory <vuk source dir> <run_com> <work dir> [compiler flags]
#     takes VUK in through add_subdirectory.
# The compiler flags are the ones VUK itself was built with (sanitizers).
set -euo pipefail
mode=$1 vuk=$2 run_com=$3 work=$4 flags=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"

configure() { # <source> <build> [cmake arguments...]
    local src=$1 bin=$2
    shift 2
    cmake -S "$src" -B "$bin" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=$flags" \
        "-DCMAKE_EXE_LINKER_FLAGS=$flags" "$@" >/dev/null
}

case "$mode" in
install | prefix)
    if [ "$mode" = install ]; then
        prefix=$work/prefix
        cmake --install "$vuk" --prefix "$prefix" >/dev/null
    else
        prefix=$vuk
    fi
    configure "$here/project" "$work/build" "-DCMAKE_PREFIX_PATH=$prefix"
    # The pkg-config route for the SDL2 build, with the header's version.
    pc_file=$(find "$prefix" -path '*/pkgconfig/vuk-sdl.pc' | head -1)
    [ -n "$pc_file" ] || { echo "no vuk-sdl.pc under $prefix" >&2; exit 1; }
    export PKG_CONFIG_PATH="${pc_file%/vuk-sdl.pc}"
    header_version=$(awk '/^#define VUK_VERSION_(MAJOR|MINOR|PATCH) / { v = v sep $3; sep = "." }
                          END { print v }' "$prefix/include/vuk/vuk.h")
    pc_version=$(pkg-config --modversion vuk-sdl)
    if [ "$pc_version" != "$header_version" ]; then
        echo "vuk-sdl.pc says $pc_version, vuk/vuk.h $header_version" >&2
        exit 1
    fi
    # shellcheck disable=SC2046,SC2086
    g++ -std=c++17 $flags "$here/project/hello_sdl.cpp" -o "$work/hello_sdl_pc" \
        $(pkg-config --cflags --libs vuk-sdl)
    SDL_VIDEODRIVER=dummy "$work/hello_sdl_pc"
    echo "pkg-config build of version $pc_version: ok"
    ;;
subdirectory)
    configure "$here/project" "$work/build" "-DVUK_SOURCE_DIR=$vuk"
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
cmake --build "$work/build" -j 4 >/dev/null

SDL_VIDEODRIVER=dummy "$work/build/hello_sdl"
echo "hello_sdl: ok"

# HELLO.COM's greeting comes from its include folder and its definitions.
screen=$("$run_com" "$work/build/dos/HELLO.COM")
echo "$screen"
[ "$(sed -n 1p <<<"$screen")" = "exit 0" ]
[ "$(sed -n 2p <<<"$screen" | cut -c1)" = "*" ]
[ "$(sed -n 4p <<<"$screen" | cut -c2-15)" = "HELLO FROM DOS" ]
echo "HELLO.COM: ok"

# The same program for Linux, from the same call: it runs its main and ends
# with 0, here unseen on SDL's dummy video driver.
version=$("$work/build/hello_dos_linux" --version)
echo "$version"
grep -Eq '^hello_dos_linux 1\.2\.3 \(VUK [0-9.]+\)$' <<<"$version"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$work/build/hello_dos_linux" --window </dev/null
echo "hello_dos_linux: ok"

[ "$mode" = subdirectory ] && exit 0

# The examples, as a user builds them from an install. EXAMPLE.COM reads
# "a", "b" and Esc, counts two keys, shows the last one and ends with 0.
configure "$source_dir/examples" "$work/examples" "-DCMAKE_PREFIX_PATH=$prefix"
cmake --build "$work/examples" -j 4 >/dev/null
screen=$("$run_com" "$work/examples/dos/EXAMPLE.COM" $'ab\e')
echo "$screen"
[ "$(sed -n 1p <<<"$screen")" = "exit 0" ]
grep -q '^ Keys pressed:  2 *$' <<<"$screen"
grep -q '^ Last key code: 98 *$' <<<"$screen"
echo "EXAMPLE.COM: ok"
# Its Linux build, from the same call; the examples' project has no
# version of its own.
version=$("$work/examples/vuk_example_dos_linux" --version)
echo "$version"
grep -Eq '^vuk_example_dos_linux \(no version given\) \(VUK [0-9.]+\)$' <<<"$version"
