# Real-mode DOS programs built with the host's own g++ (-m16 for an 80386
# in real mode): a tiny-model .COM from the program's sources, linked with
# VUK's real-mode library (the DOS logic, the portable file, the real-mode
# primitives and the few runtime routines), its start-up object and its
# linker script.
#
#   vuk_add_dos_program(NAME <name> SOURCES <files...> [OUTPUT <FILE.COM>])
#
# makes the target <name> (built by default) that writes
# ${CMAKE_BINARY_DIR}/dos/<FILE.COM> (default: <NAME>.COM in upper case) and
# prints its size. The target's property VUK_DOS_COM holds the .COM's path.
# Compiling and linking are custom commands with their own flags, so the
# host's warning and sanitizer options never reach them.
#
# This file only defines functions. Which real-mode library, start-up
# object and linker script a program links with is set once through
# vuk__dos_use: by vuk/dos/rm/ in VUK's own tree, by vukConfig.cmake in an
# installed package.
#
# Run as a script (cmake -DVUK_DOS_COM=<file> -P VukDos.cmake) it prints the
# size of a built .COM.

if(CMAKE_SCRIPT_MODE_FILE)
    file(SIZE "${VUK_DOS_COM}" size)
    get_filename_component(name "${VUK_DOS_COM}" NAME)
    message("${name}: ${size} bytes")
    return()
endif()

include_guard(GLOBAL)

# What every program links with: vuk__dos_use(LIBRARY <lib.a> CRT0 <crt0.o>
# LINKER_SCRIPT <com.ld> INCLUDE_DIR <dir with vuk/vuk.h> [TARGET <target
# that builds them>]).
function(vuk__dos_use)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "LIBRARY;CRT0;LINKER_SCRIPT;INCLUDE_DIR;TARGET" "")
    foreach(key LIBRARY CRT0 LINKER_SCRIPT INCLUDE_DIR TARGET)
        set_property(GLOBAL PROPERTY VUK_DOS_${key} "${arg_${key}}")
    endforeach()
endfunction()

# Compiles each source for real mode into obj_dir; the object paths go into
# the variable named by out_var, in the order of the sources. Everything a
# freestanding real-mode build needs; loop distribution is off so that no
# fill loop becomes a byte-wise memset call. Arguments travel in registers
# (-mregparm=3): every object of a .COM, start-up and library included, is
# compiled here, so the convention is the same throughout, and each call is
# several bytes shorter than with 32-bit pushes.
function(vuk__dos_compile out_var obj_dir label)
    get_property(include_dir GLOBAL PROPERTY VUK_DOS_INCLUDE_DIR)
    set(cxx_flags
        -m16 -march=i386 -mregparm=3 -ffreestanding -fno-exceptions -fno-rtti -nostdlib -Os
        -fno-pic -fno-asynchronous-unwind-tables -fno-unwind-tables -fno-stack-protector
        -fno-threadsafe-statics -fno-tree-loop-distribute-patterns
        -ffunction-sections -fdata-sections -std=c++17
        -Wall -Wextra -Wpedantic -DVUK_DOS -I${include_dir})
    if(VUK_WERROR)
        list(APPEND cxx_flags -Werror)
    endif()
    file(MAKE_DIRECTORY ${obj_dir})
    set(objects "")
    set(index 0)
    foreach(src ${ARGN})
        get_filename_component(src "${src}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        get_filename_component(base "${src}" NAME)
        set(obj ${obj_dir}/${index}_${base}.o)
        math(EXPR index "${index} + 1")
        add_custom_command(
            OUTPUT ${obj}
            COMMAND ${CMAKE_CXX_COMPILER} ${cxx_flags} -MD -MF ${obj}.d -c ${src} -o ${obj}
            DEPENDS ${src}
            DEPFILE ${obj}.d
            COMMENT "Compiling ${base} for real mode (${label})"
            VERBATIM)
        list(APPEND objects ${obj})
    endforeach()
    set(${out_var} ${objects} PARENT_SCOPE)
endfunction()

function(vuk_add_dos_program)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;OUTPUT" "SOURCES")
    if(NOT arg_NAME OR NOT arg_SOURCES)
        message(FATAL_ERROR "vuk_add_dos_program needs NAME and SOURCES")
    endif()
    if(NOT arg_OUTPUT)
        string(TOUPPER "${arg_NAME}.COM" arg_OUTPUT)
    endif()
    get_property(library GLOBAL PROPERTY VUK_DOS_LIBRARY)
    get_property(crt0 GLOBAL PROPERTY VUK_DOS_CRT0)
    get_property(linker_script GLOBAL PROPERTY VUK_DOS_LINKER_SCRIPT)
    get_property(builder GLOBAL PROPERTY VUK_DOS_TARGET)
    set(out_dir ${CMAKE_BINARY_DIR}/dos)
    set(obj_dir ${out_dir}/obj/${arg_NAME})
    set(com ${out_dir}/${arg_OUTPUT})
    set(elf ${obj_dir}/${arg_NAME}.elf)
    vuk__dos_compile(objects ${obj_dir} ${arg_NAME} ${arg_SOURCES})

    # The start-up comes first (its entry is the first byte at 100h); the
    # library last, so only the members the program uses are linked.
    add_custom_command(
        OUTPUT ${com}
        COMMAND ${CMAKE_CXX_COMPILER} -m16 -nostdlib -static -no-pie -Wl,--build-id=none
                -Wl,--gc-sections -Wl,--no-warn-rwx-segments -Wl,-T,${linker_script}
                -Wl,-Map,${obj_dir}/${arg_NAME}.map -o ${elf} ${crt0} ${objects} ${library}
        COMMAND ${CMAKE_OBJCOPY} -O binary ${elf} ${com}
        COMMAND ${CMAKE_COMMAND} -DVUK_DOS_COM=${com} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        DEPENDS ${objects} ${crt0} ${library} ${linker_script}
        COMMENT "Linking ${arg_OUTPUT}"
        VERBATIM)
    add_custom_target(${arg_NAME} ALL DEPENDS ${com})
    if(builder)
        add_dependencies(${arg_NAME} ${builder})
    endif()
    set_target_properties(${arg_NAME} PROPERTIES VUK_DOS_COM ${com} VUK_DOS_ELF ${elf})
endfunction()
