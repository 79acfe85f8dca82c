# Real-mode DOS programs built with the host's own g++ (-m16 for an 80386
# in real mode): a tiny-model .COM from the program's sources, the DOS logic
# of VUK, the portable file, the real-mode primitives and the start-up.
#
#   vuk_add_dos_program(NAME <name> SOURCES <files...> [OUTPUT <FILE.COM>])
#
# makes the target <name> (built by default) that writes
# ${CMAKE_BINARY_DIR}/dos/<FILE.COM> (default: <NAME>.COM in upper case) and
# prints its size. The target's property VUK_DOS_COM holds the .COM's path.
# Compiling and linking are custom commands with their own flags, so the
# host's warning and sanitizer options never reach them.
#
# Run as a script (cmake -DVUK_DOS_COM=<file> -P VukDos.cmake) it prints the
# size of a built .COM.

if(CMAKE_SCRIPT_MODE_FILE)
    file(SIZE "${VUK_DOS_COM}" size)
    get_filename_component(name "${VUK_DOS_COM}" NAME)
    message("${name}: ${size} bytes")
    return()
endif()

# Kept in the cache so that the function sees them from any directory.
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(VUK_DOS_ROOT "${root}" CACHE INTERNAL "")
set(VUK_DOS_CMAKE_FILE "${CMAKE_CURRENT_LIST_FILE}" CACHE INTERNAL "")

# The DOS build's logic over the platform primitives (also compiled for the
# host by vuk/dos/CMakeLists.txt).
set(VUK_DOS_LOGIC_SOURCES
    ${VUK_DOS_ROOT}/vuk/dos/clock.cpp
    ${VUK_DOS_ROOT}/vuk/dos/exit.cpp
    ${VUK_DOS_ROOT}/vuk/dos/keys.cpp
    ${VUK_DOS_ROOT}/vuk/dos/screen.cpp
    ${VUK_DOS_ROOT}/vuk/dos/speaker.cpp
    ${VUK_DOS_ROOT}/vuk/dos/video.cpp
    CACHE INTERNAL "")
set(VUK_DOS_RM_SOURCES
    ${VUK_DOS_ROOT}/vuk/dos/rm/startup.S
    ${VUK_DOS_ROOT}/vuk/dos/rm/pc_rm.cpp
    ${VUK_DOS_ROOT}/vuk/dos/rm/runtime.cpp
    CACHE INTERNAL "")
set(VUK_DOS_LINKER_SCRIPT ${VUK_DOS_ROOT}/vuk/dos/rm/com.ld CACHE INTERNAL "")

# Everything a freestanding real-mode build needs; loop distribution is off
# so that no fill loop becomes a byte-wise memset call.
set(VUK_DOS_CXX_FLAGS
    -m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -nostdlib -Os
    -fno-pic -fno-asynchronous-unwind-tables -fno-unwind-tables -fno-stack-protector
    -fno-threadsafe-statics -fno-tree-loop-distribute-patterns
    -ffunction-sections -fdata-sections -std=c++17
    -Wall -Wextra -Wpedantic -DVUK_DOS -I${VUK_DOS_ROOT}
    CACHE INTERNAL "")
set(VUK_DOS_LINK_FLAGS
    -m16 -nostdlib -static -no-pie -Wl,--build-id=none -Wl,--gc-sections
    -Wl,--no-warn-rwx-segments
    -Wl,-T,${VUK_DOS_LINKER_SCRIPT}
    CACHE INTERNAL "")

function(vuk_add_dos_program)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;OUTPUT" "SOURCES")
    if(NOT arg_NAME OR NOT arg_SOURCES)
        message(FATAL_ERROR "vuk_add_dos_program needs NAME and SOURCES")
    endif()
    if(NOT arg_OUTPUT)
        string(TOUPPER "${arg_NAME}.COM" arg_OUTPUT)
    endif()
    set(cxx_flags ${VUK_DOS_CXX_FLAGS})
    if(VUK_WERROR)
        list(APPEND cxx_flags -Werror)
    endif()
    set(out_dir ${CMAKE_BINARY_DIR}/dos)
    set(obj_dir ${out_dir}/obj/${arg_NAME})
    set(com ${out_dir}/${arg_OUTPUT})
    set(elf ${obj_dir}/${arg_NAME}.elf)
    file(MAKE_DIRECTORY ${obj_dir})

    set(objects "")
    set(index 0)
    foreach(src ${VUK_DOS_RM_SOURCES} ${arg_SOURCES} ${VUK_DOS_LOGIC_SOURCES}
            ${VUK_PORTABLE_SOURCES})
        get_filename_component(src "${src}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        get_filename_component(base "${src}" NAME)
        set(obj ${obj_dir}/${index}_${base}.o)
        math(EXPR index "${index} + 1")
        add_custom_command(
            OUTPUT ${obj}
            COMMAND ${CMAKE_CXX_COMPILER} ${cxx_flags} -MD -MF ${obj}.d -c ${src}
                    -o ${obj}
            DEPENDS ${src}
            DEPFILE ${obj}.d
            COMMENT "Compiling ${base} for real mode (${arg_NAME})"
            VERBATIM)
        list(APPEND objects ${obj})
    endforeach()

    add_custom_command(
        OUTPUT ${com}
        COMMAND ${CMAKE_CXX_COMPILER} ${VUK_DOS_LINK_FLAGS} -Wl,-Map,${obj_dir}/${arg_NAME}.map
                -o ${elf} ${objects}
        COMMAND ${CMAKE_OBJCOPY} -O binary ${elf} ${com}
        COMMAND ${CMAKE_COMMAND} -DVUK_DOS_COM=${com} -P ${VUK_DOS_CMAKE_FILE}
        DEPENDS ${objects} ${VUK_DOS_LINKER_SCRIPT}
        COMMENT "Linking ${arg_OUTPUT}"
        VERBATIM)
    add_custom_target(${arg_NAME} ALL DEPENDS ${com})
    set_target_properties(${arg_NAME} PROPERTIES VUK_DOS_COM ${com} VUK_DOS_ELF ${elf})
endfunction()
