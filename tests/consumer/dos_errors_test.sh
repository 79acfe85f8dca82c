#!/usr/bin/env bash
# What a user of the installed package sees when vuk_add_dos_program cannot
# make the program, or when the build is not the one the install is for:
# each case is one small project, the step that must fail (configure or
# build) and the line the user must be shown.
#   dos_errors_test.sh <vuk build dir> <work dir>
set -euo pipefail
vuk=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cmake --install "$vuk" --prefix "$work/prefix" >/dev/null

# main.cpp of each kind of program.
program() {
    case "$1" in
    small)
        echo '#include "vuk/vuk.h"'
        echo 'int main() { VUK_Initialise(0, 0); VUK_PrintStr("HI"); return 0; }'
        ;;
    float)
        echo '#include "vuk/vuk.h"'
        echo 'static int scale(int x) { return x * 1.5; }'
        echo 'int main() { VUK_PrintInt(static_cast<uint16_t>(scale(VUK_Rand()))); return 0; }'
        ;;
    large) # 70000 bytes of table: more than a .COM holds
        echo '#include "vuk/vuk.h"'
        echo 'extern const uint8_t table[70000];'
        echo 'const uint8_t table[70000] = {1};'
        echo 'int main() { VUK_PrintInt(table[VUK_Rand() % 70000]); return 0; }'
        ;;
    esac
}

failures=0
# <case> <program> <vuk_add_dos_program arguments> <failing step, or none>
# <extended regular expression for the line shown> [cmake arguments...]
# CALL, when set, is the project's last line in place of the
# vuk_add_dos_program call, and CONFIGURE the configure command.
expect() {
    local name=$1 kind=$2 args=$3 step=$4 line=$5
    shift 5
    local dir="$work/$name"
    mkdir -p "$dir"
    program "$kind" >"$dir/main.cpp"
    cat >"$dir/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(case LANGUAGES CXX)
find_package(vuk CONFIG REQUIRED)
${CALL:-vuk_add_dos_program(SOURCES main.cpp $args)}
EOF
    local failed_at=none
    # shellcheck disable=SC2086
    if ! ${CONFIGURE:-cmake} -S "$dir" -B "$dir/build" "-DCMAKE_PREFIX_PATH=$work/prefix" "$@" \
        >"$dir/out.txt" 2>&1; then
        failed_at=configure
    elif ! cmake --build "$dir/build" >"$dir/out.txt" 2>&1; then
        failed_at=build
    fi
    # CMake wraps its error messages; they are matched as one line.
    if [ "$failed_at" = configure ]; then
        tr '\n' ' ' <"$dir/out.txt" | tr -s ' ' >"$dir/shown.txt"
    else
        cp "$dir/out.txt" "$dir/shown.txt"
    fi
    local problem=""
    if [ "$failed_at" != "$step" ]; then
        problem="failed at $failed_at, not at $step"
    elif ! grep -Eq -- "$line" "$dir/shown.txt"; then
        problem="no line matching: $line"
    elif grep -q 'relocation truncated' "$dir/out.txt"; then
        problem="the linker's relocation errors are shown"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL $name: $problem"
        sed 's/^/    /' "$dir/out.txt"
        failures=$((failures + 1))
    else
        echo "ok   $name: $(grep -Eo -m1 -- "$line" "$dir/shown.txt")"
    fi
}

expect name_long small "NAME toolongname" configure \
    '"TOOLONGNAME.COM" is not a DOS file name for a \.COM: the name before \.COM has 11 characters'
expect name_extension small "NAME hello OUTPUT HELLO.EXE" configure \
    '"HELLO.EXE" is not a DOS file name for a \.COM: it must end in \.COM'
expect name_character small "NAME hello OUTPUT A+B.COM" configure \
    'DOS does not take "\+" in a name'
expect name_device small "NAME con" configure \
    '"CON.COM" is not a DOS file name for a \.COM: CON is the name of a DOS device'
# Case does not matter to DOS; the good program is built and its size said.
expect name_lower_case small "NAME hello OUTPUT hi.com" none '^hi\.com: [0-9]+ bytes$'
expect floating_point float "NAME float" build \
    '/main\.cpp:2: error: floating point in .+ \(__floatsidf, __muldf3, __fixdfsi\)$'
expect floating_point_why float "NAME float" build \
    '^note: DOS programs have no floating point: an 80386 need not have an FPU'
expect too_large large "NAME large" build \
    '^error: LARGE\.COM: code and data take 70[0-9]{3} bytes, more than the 61184 that a \.COM can hold \(64 KiB less 256 bytes for DOS and 4096 bytes for the stack\)$'
# The Linux program of the same call.
expect linux_same_name small "NAME hello LINUX_PROGRAM hello" configure \
    'the Linux program needs a name of its own, not the \.COM.s target name hello'
expect linux_help_alone small "NAME hello LINUX_HELP keys.txt" configure \
    'LINUX_HELP is for the Linux program, and there is no LINUX_PROGRAM <name>'
expect web_keys_alone small "NAME hello WEB_KEYS Space" configure \
    "WEB_KEYS are the web page's keys, and there is no WEB_PAGE <name>"
if command -v clang++ >/dev/null; then
    expect clang small "NAME hello" configure \
        "VUK's DOS programs need GCC \(g\+\+ with -m16\), and .*clang\+\+ is not GCC" \
        "-DVUK_DOS_CXX=$(command -v clang++)"
fi

# The other build's functions and install.
CALL="vuk_add_web_program(NAME page SOURCES main.cpp)" expect web_program_on_desktop small "" \
    configure "vuk_add_web_program: this is a desktop build; a page is made by a build configured with emcmake against VUK's web install"
if command -v emcmake >/dev/null; then
    CONFIGURE="emcmake cmake" expect page_against_desktop_install small "" configure \
        "version: 0\.[0-9]+\.[0-9]+, VUK's desktop install: a page needs the web build's install" \
        "-Dvuk_DIR=$work/prefix/lib/cmake/vuk"
fi

[ "$failures" -eq 0 ] || exit 1
echo "every error is the one line meant"
