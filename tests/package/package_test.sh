#!/usr/bin/env bash
# VUK's Debian packages as scripts/package-deb.sh makes them, in a work
# folder that the steps share:
#
#   package_test.sh build <work>
#     makes libvuk-dev and vuk-games in <work>/debs (its build in <work>/build);
#   package_test.sh contents <work>
#     each package holds its files and no others, and none of them names the
#     build folder, the work folder or the tests;
#   package_test.sh lint <work>
#     lintian reports no error and no warning on either package, and
#     desktop-file-validate passes the packaged launcher entries;
#   package_test.sh install <work> <run_com>
#     both unpacked into a scratch root: tromblix --version runs from there,
#     and the consumer project and the examples build against the unpacked
#     libvuk-dev through CMAKE_PREFIX_PATH and PKG_CONFIG_PATH.
set -euo pipefail
step=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
debs=$work/debs
deb() { ls "$debs/$1"_*.deb; }

case "$step" in
build)
    mkdir -p "$work"
    "$source_dir/scripts/package-deb.sh" "$work/build" "$debs"
    ;;
contents)
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
    lib=usr/lib/$multiarch
    sizes="16 32 48 64 128 256"
    expected_libvuk_dev="usr/include/vuk/vuk.h usr/include/vuk/sdl/sdltxt.h
        usr/include/vuk/sdl/sdltool.h usr/include/vuk/dos/dos.h usr/include/vuk/dos/linux/entry.h
        $(for l in sdl dos_linux dos_window window_parts dos_term term_parts dos_host pc_model; do
            echo "$lib/libvuk_$l.a"; done)
        $lib/vuk/dos/libvuk_dos_rm.a $lib/vuk/dos/vuk_dos_crt0.o $lib/vuk/dos/com.ld
        $(for f in vukConfig.cmake vukConfigVersion.cmake vukTargets.cmake vukTargets-release.cmake \
                   VukDos.cmake VukDosLinux.cmake VukTerminfo.cmake VukWeb.cmake vuk_dos_step.sh; do
            echo "$lib/cmake/vuk/$f"; done)
        $lib/pkgconfig/vuk-sdl.pc usr/share/man/man3/vuk.3.gz
        usr/share/doc/libvuk-dev/copyright usr/share/doc/libvuk-dev/changelog.gz
        usr/share/doc/libvuk-dev/reference.md"
    expected_vuk_games="usr/games/tromblix usr/games/vukdemo
        usr/share/applications/tromblix.desktop usr/share/applications/vukdemo.desktop
        $(for s in $sizes; do for n in tromblix vukdemo; do
            echo "usr/share/icons/hicolor/${s}x$s/apps/$n.png"; done; done)
        usr/share/man/man6/tromblix.6.gz usr/share/man/man6/vukdemo.6.gz
        usr/share/doc/vuk-games/copyright usr/share/doc/vuk-games/changelog.gz"
    failures=0
    for package in libvuk-dev vuk-games; do
        var=expected_${package//-/_}
        dpkg-deb --fsys-tarfile "$(deb $package)" | tar -t | grep -v '/$' | sed 's|^\./||' |
            sort >"$work/$package.files"
        tr -s ' \n' '\n' <<<"${!var}" | grep . | sort >"$work/$package.expected"
        if ! diff -u "$work/$package.expected" "$work/$package.files"; then
            echo "FAIL: $package: its files differ from the list (- missing, + not expected)"
            failures=$((failures + 1))
        fi
        # Nothing in the package names where it was built.
        rm -rf "$work/unpacked/$package"
        mkdir -p "$work/unpacked/$package"
        dpkg-deb -x "$(deb $package)" "$work/unpacked/$package"
        for place in "$work" "$source_dir/tests"; do
            if named=$(grep -rl --binary-files=text -F "$place" "$work/unpacked/$package"); then
                echo "FAIL: $package: these files name $place: $named"
                failures=$((failures + 1))
            fi
        done
    done
    # The copyright file names files of the tree, and no licence of the GPL.
    copyright=$source_dir/cmake/copyright
    for path in $(sed -n 's/^Files: //p' "$copyright" | tr ' ' '\n' | grep -vx '\*'); do
        if [ ! -e "$source_dir/$path" ]; then
            echo "FAIL: cmake/copyright names $path, which is not in the tree"
            failures=$((failures + 1))
        fi
    done
    if grep -n '^License: .*GPL' "$copyright"; then
        echo "FAIL: cmake/copyright puts files under the GPL"
        failures=$((failures + 1))
    fi
    [ "$failures" = 0 ] || exit 1
    echo "package contents: as listed"
    ;;
lint)
    # E: lines are errors, W: lines warnings; neither may appear.
    lintian --tag-display-limit 0 "$(deb libvuk-dev)" "$(deb vuk-games)" 2>&1 |
        grep -v 'running with root privileges' | tee "$work/lintian.txt" || true
    if grep -q '^[EW]: ' "$work/lintian.txt"; then
        echo "FAIL: lintian reports errors or warnings"
        exit 1
    fi
    rm -rf "$work/lint"
    mkdir -p "$work/lint"
    dpkg-deb -x "$(deb vuk-games)" "$work/lint"
    desktop-file-validate "$work/lint/usr/share/applications/"*.desktop
    echo "lintian: no errors, no warnings; launcher entries valid"
    ;;
install)
    run_com=$3
    root=$work/root
    rm -rf "$root"
    for package in libvuk-dev vuk-games; do
        dpkg-deb -x "$(deb $package)" "$root"
    done
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/games/tromblix" --version)
    echo "$version"
    grep -Eq '^tromblix [0-9]+\.[0-9]+\.[0-9]+ \(VUK [0-9.]+\)$' <<<"$version"
    "$source_dir/tests/consumer/consumer_test.sh" prefix "$root/usr" "$run_com" "$work/consumer"
    ;;
*)
    echo "unknown step $step" >&2
    exit 2
    ;;
esac
