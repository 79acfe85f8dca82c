# Real-mode DOS programs built with GCC (g++ -m16: 80386 code that runs in
# real mode): a tiny-model .COM from the program's sources, linked with
# VUK's real-mode library (the DOS logic, the portable file, the real-mode
# primitives and the few runtime routines), its start-up object and its
# linker script.
#
#   vuk_add_dos_program(NAME <target> SOURCES <files...>
#                       [OUTPUT <FILE.COM>]
#                       [INCLUDE_DIRECTORIES <folders...>]
#                       [DEFINITIONS <NAME or NAME=value...>]
#                       [COMPILE_OPTIONS <flags...>]
#                       [LINUX_PROGRAM <name> [LINUX_HELP <text file>]]
#                       [WEB_PAGE <name> [SINGLE_FILE] [WEB_KEYS "<code>[=<label>] ..."]])
#
# makes the target <target> (built by default) that writes
# ${CMAKE_BINARY_DIR}/dos/<FILE.COM> (default: <target>.COM in upper case)
# and prints its size. With LINUX_PROGRAM it also makes the executable
# <name>, the same program for Linux with both front ends (a window and the
# terminal): the same sources, folders and definitions, compiled for the
# host (vuk_add_dos_linux_program, which also takes the LINUX_HELP file's
# text for --help). Under emcmake the call makes only the program's web
# page, and only with WEB_PAGE: the target <name> and its page from the same
# sources, folders and definitions (vuk_add_dos_web_program, VukDosWeb.cmake);
# with SINGLE_FILE also its page in one file, <name>.html; a native build
# takes no notice of WEB_PAGE, SINGLE_FILE and WEB_KEYS, the page's keys
# on a touch screen (as for vuk_add_web_program). COMPILE_OPTIONS are for the
# real-mode compiler only.
# OUTPUT must be a DOS 8.3 name ending in .COM; any other name stops the
# configure step. Relative sources and folders are
# taken from the calling folder. Compiling and linking are custom commands
# with their own flags, so the host's warning and sanitizer options never
# reach them; COMPILE_OPTIONS come after VUK's own flags.
#
# The target's properties record the program, for functions that build it
# in other ways: VUK_DOS_COM (the .COM's path), VUK_DOS_ELF, and the
# absolute VUK_DOS_SOURCES, VUK_DOS_INCLUDE_DIRECTORIES, with
# VUK_DOS_DEFINITIONS and VUK_DOS_COMPILE_OPTIONS as given.
#
# The compiler is VUK_DOS_CXX when set, else the project's C++ compiler when
# it is GCC, else g++; anything but GCC stops the configure step.
#
# This file only defines functions. Which real-mode library, start-up
# object and linker script a program links with is set once through
# vuk__dos_use: by vuk/dos/rm/ in VUK's own tree, by vukConfig.cmake in an
# installed package.

include_guard(GLOBAL)
if(EMSCRIPTEN)
    include(${CMAKE_CURRENT_LIST_DIR}/VukDosWeb.cmake)
endif()

# What every program links with: vuk__dos_use(LIBRARY <lib.a> CRT0 <crt0.o>
# LINKER_SCRIPT <com.ld> INCLUDE_DIR <dir with vuk/vuk.h> [TARGET <target
# that builds them>]). The linker script's ASSERT on __bss_end gives the
# offset where a program's code and data must end.
function(vuk__dos_use)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "LIBRARY;CRT0;LINKER_SCRIPT;INCLUDE_DIR;TARGET" "")
    foreach(key LIBRARY CRT0 LINKER_SCRIPT INCLUDE_DIR TARGET)
        set_property(GLOBAL PROPERTY VUK_DOS_${key} "${arg_${key}}")
    endforeach()
    file(STRINGS "${arg_LINKER_SCRIPT}" assert REGEX "ASSERT\\(__bss_end <= 0x[0-9A-Fa-f]+")
    if(NOT assert MATCHES "__bss_end <= (0x[0-9A-Fa-f]+)")
        message(FATAL_ERROR "${arg_LINKER_SCRIPT} has no ASSERT(__bss_end <= <offset>)")
    endif()
    set_property(GLOBAL PROPERTY VUK_DOS_IMAGE_END ${CMAKE_MATCH_1})
endfunction()

# Finds GCC and its binutils once: VUK_DOS_CXX, the project's C++ compiler
# or g++. Clang is refused here: it builds no working .COM from these flags
# (its freestanding main is an ordinary, name-mangled function, and it
# ignores some of GCC's flags that the build depends on).
function(vuk__dos_toolchain)
    get_property(found GLOBAL PROPERTY VUK_DOS_COMPILER)
    if(found)
        return()
    endif()
    set(VUK_DOS_CXX "" CACHE FILEPATH
        "GCC's g++ for DOS programs (empty: the C++ compiler when it is GCC, else g++)")
    if(VUK_DOS_CXX)
        set(cxx ${VUK_DOS_CXX})
    elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set(cxx ${CMAKE_CXX_COMPILER})
    else()
        find_program(VUK_DOS_GXX g++)
        if(NOT VUK_DOS_GXX)
            message(FATAL_ERROR
                "VUK's DOS programs need GCC (g++ with -m16), and the C++ compiler "
                "${CMAKE_CXX_COMPILER} is ${CMAKE_CXX_COMPILER_ID}: install g++, or set "
                "VUK_DOS_CXX to a g++")
        endif()
        set(cxx ${VUK_DOS_GXX})
    endif()
    execute_process(COMMAND ${cxx} -dM -E -x c++ /dev/null RESULT_VARIABLE failed
                    OUTPUT_VARIABLE macros ERROR_QUIET)
    if(failed OR macros MATCHES "__clang__" OR NOT macros MATCHES "__GNUC__")
        message(FATAL_ERROR
            "VUK's DOS programs need GCC (g++ with -m16), and ${cxx} is not GCC: install g++, "
            "or set VUK_DOS_CXX to a g++")
    endif()
    if(NOT cxx STREQUAL CMAKE_CXX_COMPILER)
        message(STATUS "VUK DOS programs: compiled with ${cxx}")
    endif()
    # The binutils that this GCC uses.
    foreach(tool nm objdump objcopy)
        execute_process(COMMAND ${cxx} -print-prog-name=${tool} OUTPUT_VARIABLE path
                        OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}")
            find_program(VUK_DOS_${tool} NAMES ${path} ${tool} REQUIRED)
            set(path ${VUK_DOS_${tool}})
        endif()
        set_property(GLOBAL PROPERTY VUK_DOS_${tool} ${path})
    endforeach()
    set_property(GLOBAL PROPERTY VUK_DOS_COMPILER ${cxx})
endfunction()

# Compiles each source for real mode into obj_dir; the object paths go into
# the variable named by out_var, in the order of the sources. The sources
# come first or after SOURCES; INCLUDE_DIRECTORIES, DEFINITIONS and
# COMPILE_OPTIONS are as for vuk_add_dos_program.
#
# Everything a freestanding real-mode build needs; loop distribution is off
# so that no fill loop becomes a byte-wise memset call. Arguments travel in
# registers (-mregparm=3): every object of a .COM, start-up and library
# included, is compiled here, so the convention is the same throughout, and
# each call is several bytes shorter than with 32-bit pushes. Only the
# general registers are used (-mgeneral-regs-only), so no x87 instruction
# is ever made; floating point becomes a call that the compile step refuses.
function(vuk__dos_compile out_var obj_dir label)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" ""
                          "SOURCES;INCLUDE_DIRECTORIES;DEFINITIONS;COMPILE_OPTIONS")
    vuk__dos_toolchain()
    get_property(cxx GLOBAL PROPERTY VUK_DOS_COMPILER)
    get_property(nm GLOBAL PROPERTY VUK_DOS_nm)
    get_property(objdump GLOBAL PROPERTY VUK_DOS_objdump)
    get_property(include_dir GLOBAL PROPERTY VUK_DOS_INCLUDE_DIR)
    set(cxx_flags
        -m16 -march=i386 -mregparm=3 -mgeneral-regs-only -ffreestanding -fno-exceptions -fno-rtti
        -nostdlib -Os -fno-pic -fno-asynchronous-unwind-tables -fno-unwind-tables
        -fno-stack-protector -fno-threadsafe-statics -fno-tree-loop-distribute-patterns
        -ffunction-sections -fdata-sections -std=c++17 -Wall -Wextra -Wpedantic -DVUK_DOS)
    if(VUK_WERROR)
        list(APPEND cxx_flags -Werror)
    endif()
    foreach(dir ${arg_INCLUDE_DIRECTORIES})
        list(APPEND cxx_flags -I${dir})
    endforeach()
    list(APPEND cxx_flags -I${include_dir})
    foreach(definition ${arg_DEFINITIONS})
        string(REGEX REPLACE "^-D" "" definition "${definition}")
        list(APPEND cxx_flags -D${definition})
    endforeach()
    list(APPEND cxx_flags ${arg_COMPILE_OPTIONS})
    set(step ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vuk_dos_step.sh)
    file(MAKE_DIRECTORY ${obj_dir})
    set(objects "")
    set(index 0)
    foreach(src ${arg_UNPARSED_ARGUMENTS} ${arg_SOURCES})
        get_filename_component(src "${src}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        get_filename_component(base "${src}" NAME)
        set(obj ${obj_dir}/${index}_${base}.o)
        math(EXPR index "${index} + 1")
        add_custom_command(
            OUTPUT ${obj}
            COMMAND sh ${step} compile ${nm} ${objdump} ${src} ${obj} ${cxx} ${cxx_flags}
            DEPENDS ${src} ${step}
            DEPFILE ${obj}.d
            COMMENT "Compiling ${base} for real mode (${label})"
            VERBATIM)
        list(APPEND objects ${obj})
    endforeach()
    set(${out_var} ${objects} PARENT_SCOPE)
endfunction()

# The check that every function for DOS programs makes of its arguments, as
# cmake_parse_arguments left them under the prefix `arg` in the caller:
# NAME and SOURCES are given, and nothing else that the function does not
# know. Stops the configure step with the function's name otherwise.
macro(vuk__dos_check_arguments function)
    if(NOT arg_NAME OR NOT arg_SOURCES)
        message(FATAL_ERROR "${function} needs NAME and SOURCES")
    endif()
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "${function}: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
endmacro()

# The paths, taken from the calling folder where relative, into the
# variable named by out_var.
function(vuk__dos_absolute out_var)
    set(paths "")
    foreach(path ${ARGN})
        get_filename_component(path "${path}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND paths ${path})
    endforeach()
    set(${out_var} ${paths} PARENT_SCOPE)
endfunction()

# Refuses, at configure time, a .COM name that DOS cannot hold: one to eight
# characters that DOS takes in a name, then ".COM", and no device name.
function(vuk__dos_check_name file)
    set(what "vuk_add_dos_program: \"${file}\" is not a DOS file name for a .COM:")
    string(TOUPPER "${file}" upper)
    if(NOT upper MATCHES "\\.COM$")
        message(FATAL_ERROR "${what} it must end in .COM")
    endif()
    string(REGEX REPLACE "\\.COM$" "" base "${upper}")
    string(LENGTH "${base}" length)
    if(length EQUAL 0 OR length GREATER 8)
        message(FATAL_ERROR "${what} the name before .COM has ${length} characters, "
                            "and DOS takes 1 to 8 (set a shorter OUTPUT)")
    endif()
    string(REGEX REPLACE "[A-Z0-9!#$%&'()@^_`{}~-]" "" others "${base}")
    if(NOT others STREQUAL "")
        message(FATAL_ERROR "${what} DOS does not take \"${others}\" in a name "
                            "(letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~ only)")
    endif()
    if(base MATCHES "^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9]|CLOCK\\$)$")
        message(FATAL_ERROR "${what} ${base} is the name of a DOS device")
    endif()
endfunction()

function(vuk_add_dos_program)
    cmake_parse_arguments(PARSE_ARGV 0 arg "SINGLE_FILE"
                          "NAME;OUTPUT;LINUX_PROGRAM;LINUX_HELP;WEB_PAGE;WEB_KEYS"
                          "SOURCES;INCLUDE_DIRECTORIES;DEFINITIONS;COMPILE_OPTIONS")
    vuk__dos_check_arguments(vuk_add_dos_program)
    if(arg_WEB_KEYS AND NOT arg_WEB_PAGE)
        message(FATAL_ERROR "vuk_add_dos_program: WEB_KEYS are the web page's keys, "
                            "and there is no WEB_PAGE <name>")
    endif()
    if(EMSCRIPTEN)
        # Said once a configure run, for the first program.
        get_property(told GLOBAL PROPERTY VUK_DOS_TOLD_PAGE_ONLY)
        if(NOT told)
            set_property(GLOBAL PROPERTY VUK_DOS_TOLD_PAGE_ONLY 1)
            message(STATUS "vuk_add_dos_program: under emcmake only the page (WEB_PAGE) is made; "
                           "the .COM and the Linux program come from a build without emcmake")
        endif()
        if(arg_WEB_PAGE)
            set(single)
            if(arg_SINGLE_FILE)
                set(single SINGLE_FILE)
            endif()
            vuk_add_dos_web_program(NAME ${arg_WEB_PAGE} ${single} SOURCES ${arg_SOURCES}
                                    INCLUDE_DIRECTORIES ${arg_INCLUDE_DIRECTORIES}
                                    DEFINITIONS ${arg_DEFINITIONS} WEB_KEYS "${arg_WEB_KEYS}")
        endif()
        return()
    endif()
    if(arg_LINUX_HELP AND NOT arg_LINUX_PROGRAM)
        message(FATAL_ERROR "vuk_add_dos_program: LINUX_HELP is for the Linux program, "
                            "and there is no LINUX_PROGRAM <name>")
    endif()
    if(arg_LINUX_PROGRAM STREQUAL arg_NAME)
        message(FATAL_ERROR "vuk_add_dos_program: the Linux program needs a name of its own, "
                            "not the .COM's target name ${arg_NAME}")
    endif()
    if(NOT arg_OUTPUT)
        string(TOUPPER "${arg_NAME}.COM" arg_OUTPUT)
    endif()
    vuk__dos_check_name("${arg_OUTPUT}")
    vuk__dos_absolute(sources ${arg_SOURCES})
    vuk__dos_absolute(include_dirs ${arg_INCLUDE_DIRECTORIES})

    get_property(library GLOBAL PROPERTY VUK_DOS_LIBRARY)
    get_property(crt0 GLOBAL PROPERTY VUK_DOS_CRT0)
    get_property(linker_script GLOBAL PROPERTY VUK_DOS_LINKER_SCRIPT)
    get_property(image_end GLOBAL PROPERTY VUK_DOS_IMAGE_END)
    get_property(builder GLOBAL PROPERTY VUK_DOS_TARGET)
    set(out_dir ${CMAKE_BINARY_DIR}/dos)
    set(obj_dir ${out_dir}/obj/${arg_NAME})
    set(com ${out_dir}/${arg_OUTPUT})
    set(elf ${obj_dir}/${arg_NAME}.elf)
    vuk__dos_compile(objects ${obj_dir} ${arg_NAME} SOURCES ${sources}
                     INCLUDE_DIRECTORIES ${include_dirs} DEFINITIONS ${arg_DEFINITIONS}
                     COMPILE_OPTIONS ${arg_COMPILE_OPTIONS})
    get_property(cxx GLOBAL PROPERTY VUK_DOS_COMPILER)
    get_property(nm GLOBAL PROPERTY VUK_DOS_nm)
    get_property(objcopy GLOBAL PROPERTY VUK_DOS_objcopy)
    set(step ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vuk_dos_step.sh)

    # The start-up comes first (its entry is the first byte at 100h); the
    # library last, so only the members the program uses are linked.
    add_custom_command(
        OUTPUT ${com}
        COMMAND sh ${step} link ${nm} ${objcopy} ${elf} ${com} ${image_end}
                ${cxx} -m16 -nostdlib -static -no-pie -Wl,--build-id=none -Wl,--gc-sections
                -Wl,--no-warn-rwx-segments -Wl,-T,${linker_script}
                -Wl,-Map,${obj_dir}/${arg_NAME}.map ${crt0} ${objects} ${library}
        DEPENDS ${objects} ${crt0} ${library} ${linker_script} ${step}
        COMMENT "Linking ${arg_OUTPUT}"
        VERBATIM)
    add_custom_target(${arg_NAME} ALL DEPENDS ${com})
    if(builder)
        add_dependencies(${arg_NAME} ${builder})
    endif()
    set_target_properties(
        ${arg_NAME} PROPERTIES VUK_DOS_COM ${com} VUK_DOS_ELF ${elf} VUK_DOS_SOURCES "${sources}"
                               VUK_DOS_INCLUDE_DIRECTORIES "${include_dirs}"
                               VUK_DOS_DEFINITIONS "${arg_DEFINITIONS}"
                               VUK_DOS_COMPILE_OPTIONS "${arg_COMPILE_OPTIONS}")

    if(arg_LINUX_PROGRAM)
        set(help "")
        if(arg_LINUX_HELP)
            set(help HELP ${arg_LINUX_HELP})
        endif()
        vuk_add_dos_linux_program(NAME ${arg_LINUX_PROGRAM} SOURCES ${sources}
                                  INCLUDE_DIRECTORIES ${include_dirs}
                                  DEFINITIONS ${arg_DEFINITIONS} ${help})
    endif()
endfunction()
