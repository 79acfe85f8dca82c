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
# In VUK's source tree this file also builds the real-mode library and
# start-up (target vuk_dos_rm). An installed VUK package sets
# VUK_DOS_PREBUILT_DIR (library, start-up object, linker script) and
# VUK_DOS_INCLUDE_DIR before including it, and the function links with
# those files instead.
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
set(VUK_DOS_CMAKE_FILE "${CMAKE_CURRENT_LIST_FILE}" CACHE INTERNAL "")
if(VUK_DOS_PREBUILT_DIR)
    set(VUK_DOS_LIBRARY ${VUK_DOS_PREBUILT_DIR}/libvuk_dos_rm.a CACHE INTERNAL "")
    set(VUK_DOS_CRT0 ${VUK_DOS_PREBUILT_DIR}/vuk_dos_crt0.o CACHE INTERNAL "")
    set(VUK_DOS_LINKER_SCRIPT ${VUK_DOS_PREBUILT_DIR}/com.ld CACHE INTERNAL "")
else()
    get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
    set(VUK_DOS_ROOT "${root}" CACHE INTERNAL "")
    set(VUK_DOS_INCLUDE_DIR "${root}" CACHE INTERNAL "")
    set(VUK_DOS_LIBRARY ${CMAKE_BINARY_DIR}/dos/lib/libvuk_dos_rm.a CACHE INTERNAL "")
    set(VUK_DOS_CRT0 ${CMAKE_BINARY_DIR}/dos/lib/vuk_dos_crt0.o CACHE INTERNAL "")
    set(VUK_DOS_LINKER_SCRIPT ${root}/vuk/dos/rm/com.ld CACHE INTERNAL "")
    # The DOS build's logic over the platform primitives (also compiled for
    # the host by vuk/dos/CMakeLists.txt).
    set(VUK_DOS_LOGIC_SOURCES
        ${root}/vuk/dos/clock.cpp
        ${root}/vuk/dos/exit.cpp
        ${root}/vuk/dos/keys.cpp
        ${root}/vuk/dos/screen.cpp
        ${root}/vuk/dos/speaker.cpp
        ${root}/vuk/dos/video.cpp
        CACHE INTERNAL "")
    set(VUK_DOS_RM_SOURCES
        ${root}/vuk/dos/rm/pc_rm.cpp
        ${root}/vuk/dos/rm/runtime.cpp
        CACHE INTERNAL "")
    set(VUK_DOS_STARTUP_SOURCE ${root}/vuk/dos/rm/startup.S CACHE INTERNAL "")
endif()

# Everything a freestanding real-mode build needs; loop distribution is off
# so that no fill loop becomes a byte-wise memset call.
set(VUK_DOS_CXX_FLAGS
    -m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -nostdlib -Os
    -fno-pic -fno-asynchronous-unwind-tables -fno-unwind-tables -fno-stack-protector
    -fno-threadsafe-statics -fno-tree-loop-distribute-patterns
    -ffunction-sections -fdata-sections -std=c++17
    -Wall -Wextra -Wpedantic -DVUK_DOS -I${VUK_DOS_INCLUDE_DIR}
    CACHE INTERNAL "")
set(VUK_DOS_LINK_FLAGS
    -m16 -nostdlib -static -no-pie -Wl,--build-id=none -Wl,--gc-sections
    -Wl,--no-warn-rwx-segments
    -Wl,-T,${VUK_DOS_LINKER_SCRIPT}
    CACHE INTERNAL "")

# Compiles each source for real mode into obj_dir; the object paths go into
# the variable named by out_var, in the order of the sources.
function(vuk__dos_compile out_var obj_dir label)
    set(cxx_flags ${VUK_DOS_CXX_FLAGS})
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

# The real-mode library and start-up object of VUK's own tree.
if(NOT VUK_DOS_PREBUILT_DIR AND NOT TARGET vuk_dos_rm)
    set(lib_dir ${CMAKE_BINARY_DIR}/dos/lib)
    vuk__dos_compile(lib_objects ${lib_dir}/obj vuk_dos_rm ${VUK_DOS_RM_SOURCES}
                     ${VUK_DOS_LOGIC_SOURCES} ${VUK_PORTABLE_SOURCES})
    add_custom_command(
        OUTPUT ${VUK_DOS_LIBRARY}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${VUK_DOS_LIBRARY}
        COMMAND ${CMAKE_AR} rcs ${VUK_DOS_LIBRARY} ${lib_objects}
        DEPENDS ${lib_objects}
        COMMENT "Archiving the real-mode library of VUK"
        VERBATIM)
    vuk__dos_compile(crt0_objects ${lib_dir}/obj/crt0 vuk_dos_rm ${VUK_DOS_STARTUP_SOURCE})
    add_custom_command(
        OUTPUT ${VUK_DOS_CRT0}
        COMMAND ${CMAKE_COMMAND} -E copy ${crt0_objects} ${VUK_DOS_CRT0}
        DEPENDS ${crt0_objects}
        VERBATIM)
    add_custom_target(vuk_dos_rm ALL DEPENDS ${VUK_DOS_LIBRARY} ${VUK_DOS_CRT0})
endif()

function(vuk_add_dos_program)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;OUTPUT" "SOURCES")
    if(NOT arg_NAME OR NOT arg_SOURCES)
        message(FATAL_ERROR "vuk_add_dos_program needs NAME and SOURCES")
    endif()
    if(NOT arg_OUTPUT)
        string(TOUPPER "${arg_NAME}.COM" arg_OUTPUT)
    endif()
    set(out_dir ${CMAKE_BINARY_DIR}/dos)
    set(obj_dir ${out_dir}/obj/${arg_NAME})
    set(com ${out_dir}/${arg_OUTPUT})
    set(elf ${obj_dir}/${arg_NAME}.elf)
    vuk__dos_compile(objects ${obj_dir} ${arg_NAME} ${arg_SOURCES})

    # The start-up comes first (its entry is the first byte at 100h); the
    # library last, so only the members the program uses are linked.
    add_custom_command(
        OUTPUT ${com}
        COMMAND ${CMAKE_CXX_COMPILER} ${VUK_DOS_LINK_FLAGS} -Wl,-Map,${obj_dir}/${arg_NAME}.map
                -o ${elf} ${VUK_DOS_CRT0} ${objects} ${VUK_DOS_LIBRARY}
        COMMAND ${CMAKE_OBJCOPY} -O binary ${elf} ${com}
        COMMAND ${CMAKE_COMMAND} -DVUK_DOS_COM=${com} -P ${VUK_DOS_CMAKE_FILE}
        DEPENDS ${objects} ${VUK_DOS_CRT0} ${VUK_DOS_LIBRARY} ${VUK_DOS_LINKER_SCRIPT}
        COMMENT "Linking ${arg_OUTPUT}"
        VERBATIM)
    add_custom_target(${arg_NAME} ALL DEPENDS ${com})
    if(TARGET vuk_dos_rm)
        add_dependencies(${arg_NAME} vuk_dos_rm)
    endif()
    set_target_properties(${arg_NAME} PROPERTIES VUK_DOS_COM ${com} VUK_DOS_ELF ${elf})
endfunction()
