#!/bin/sh
# The compile and link steps of vuk_add_dos_program (VukDos.cmake), each
# with the one check that the compiler and the linker do not make clearly.
#
#   vuk_dos_step.sh compile <nm> <objdump> <source> <object> <compiler> <flags...>
#     Compiles <source> into <object> (with a dependency file <object>.d).
#     The flags keep the compiler to general registers, so floating point
#     becomes calls of GCC's software routines; an object that calls one is
#     refused with the place of each use, and removed.
#
#   vuk_dos_step.sh link <nm> <objcopy> <elf> <com> <end> <compiler> <flags and inputs...>
#     Links <elf>, writes its bytes from offset 100h on into <com> and prints
#     the .COM's size. A program whose code and data reach past offset <end>
#     gets one line with its size and the limit instead of the linker's
#     messages (which are mostly 16-bit relocations that overflowed).
set -u

# The software floating-point routines of GCC: __addsf3, __muldf3,
# __floatsidf, __fixxfsi, __ltdf2, __mulsc3 and the rest name a float mode.
soft_float='^__[a-z]*(sf|df|xf|tf|hf|sc|dc|xc|tc)[a-z0-9]*$'

compile() {
    nm=$1 objdump=$2 source=$3 object=$4
    shift 4
    "$@" -MD -MF "$object.d" -c "$source" -o "$object" || exit $?
    if ! "$nm" -u "$object" | awk '{ print $NF }' | grep -Eq "$soft_float"; then
        return 0
    fi
    rm -f "$object"
    # Again with line information, to say where the floating point is.
    probe="$object.lines.o"
    "$@" -g -c "$source" -o "$probe" || exit 1
    "$objdump" -drl -C "$probe" | awk -v pattern="$soft_float" '
        /^[0-9a-f]+ <.*>:$/ {
            fn = substr($0, index($0, "<") + 1)
            fn = substr(fn, 1, length(fn) - 2)
            next
        }
        /^[^ \t].*:[0-9]+( \(discriminator [0-9]+\))?$/ {
            where = $0
            sub(/ \(discriminator [0-9]+\)$/, "", where)
            next
        }
        /R_386_/ && $NF ~ pattern {
            if (!(fn in first)) {
                first[fn] = where
                order[++n] = fn
            }
            if (index(" " calls[fn] ",", " " $NF ",") == 0) {
                calls[fn] = calls[fn] (calls[fn] == "" ? "" : ", ") $NF
            }
        }
        END {
            for (i = 1; i <= n; ++i) {
                printf "%s: error: floating point in %s (%s)\n", first[order[i]], order[i],
                       calls[order[i]]
            }
            if (n > 0) {
                print "note: DOS programs have no floating point: an 80386 need not have an " \
                      "FPU, and there is no emulator; use integers"
            }
        }' >&2
    rm -f "$probe"
    exit 1
}

link() {
    nm=$1 objcopy=$2 elf=$3 com=$4 end=$5
    shift 5
    name=${com##*/}
    log="$elf.log"
    if "$@" -o "$elf" >"$log" 2>&1; then
        cat "$log"
        rm -f "$log"
        "$objcopy" -O binary "$elf" "$com" || exit 1
        echo "$name: $(wc -c <"$com" | tr -d ' ') bytes"
        return 0
    fi
    # Where the program ends, from a link that keeps its output in spite of
    # the errors.
    probe="$elf.probe"
    image_end=""
    if "$@" -Wl,--noinhibit-exec -o "$probe" >/dev/null 2>&1; then
        image_end=$("$nm" "$probe" | awk '$3 == "__bss_end" { print $1 }')
    fi
    rm -f "$probe"
    if [ -n "$image_end" ] && [ $((0x$image_end)) -gt $((end)) ]; then
        size=$((0x$image_end - 0x100))
        limit=$((end - 0x100))
        stack=$((0x10000 - end))
        echo "error: $name: code and data take $size bytes, more than the $limit that a .COM" \
             "can hold (64 KiB less 256 bytes for DOS and $stack bytes for the stack)" >&2
        # What else went wrong is still said.
        grep 'undefined reference' "$log" >&2
    else
        cat "$log" >&2
    fi
    rm -f "$log" "$elf"
    exit 1
}

step=$1
shift
case "$step" in
compile) compile "$@" ;;
link) link "$@" ;;
*)
    echo "$0: unknown step $step" >&2
    exit 2
    ;;
esac
