# The Debian packages, made by CPack's DEB generator from the components of
# the install rules (scripts/package-deb.sh builds and runs it):
#
#   libvuk-dev  the headers, the static libraries, the DOS build's files,
#               the CMake package, vuk-sdl.pc, vuk(3) and the reference
#   vuk-games   tromblix and vukdemo, their launcher entries, icons and
#               manual pages
#
# The games' dependencies are read off the libraries that the programs link
# (dpkg-shlibdeps); libvuk-dev depends on the packages that hold what the
# build compiled and linked against: SDL2's header and the terminfo
# library.
set(VUK_PACKAGE_MAINTAINER "The VUK developers <vuk@example.org>" CACHE STRING
    "The Maintainer field of the Debian packages, and the signature of their changelog")

if(VUK_BUILD_PROGRAMS)
    set(vuk_packages libvuk-dev vuk-games)
else()
    set(vuk_packages libvuk-dev)
endif()

# Each package's copyright file and changelog (made from CHANGELOG.md), in
# the package's own folder of documents.
set(vuk_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${vuk_changelog}
                   COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.sh
                           ${PROJECT_SOURCE_DIR}/CHANGELOG.md "${VUK_PACKAGE_MAINTAINER}"
                           ${vuk_changelog}
                   DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md
                           ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.sh
                   VERBATIM)
add_custom_target(vuk_changelog ALL DEPENDS ${vuk_changelog})
foreach(package ${vuk_packages})
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/copyright ${vuk_changelog}
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${package})
endforeach()

# The Debian package that holds `path`, or empty: dpkg knows some files by
# their path before /usr was merged.
function(vuk__deb_owner out path)
    set(candidates "${path}")
    if(path MATCHES "^/usr(/.*)$")
        list(APPEND candidates "${CMAKE_MATCH_1}")
    endif()
    set(owner "")
    foreach(candidate ${candidates})
        execute_process(COMMAND dpkg-query -S "${candidate}" OUTPUT_VARIABLE found
                        RESULT_VARIABLE failed ERROR_QUIET)
        if(NOT failed)
            string(REGEX REPLACE "[:,].*" "" owner "${found}")
            break()
        endif()
    endforeach()
    set(${out} "${owner}" PARENT_SCOPE)
endfunction()

find_file(VUK_SDL_HEADER SDL.h PATHS ${SDL2_INCLUDE_DIRS} NO_DEFAULT_PATH)
set(vuk_dev_depends "")
foreach(file_and_fallback "${VUK_SDL_HEADER}|libsdl2-dev" "${VUK_TINFO_LIBRARY}|libncurses-dev")
    string(REPLACE "|" ";" pair "${file_and_fallback}")
    list(GET pair 0 file)
    list(GET pair 1 fallback)
    set(owner "")
    if(file)
        vuk__deb_owner(owner "${file}")
    endif()
    if(NOT owner)
        set(owner ${fallback})
    endif()
    list(APPEND vuk_dev_depends ${owner})
endforeach()
list(REMOVE_DUPLICATES vuk_dev_depends)
list(JOIN vuk_dev_depends ", " vuk_dev_depends)
message(STATUS "VUK's Debian packages: libvuk-dev depends on ${vuk_dev_depends}")

set(CPACK_PACKAGE_NAME vuk)
set(CPACK_PACKAGE_VENDOR "The VUK developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VUK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VUK_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${vuk_packages})
set(CPACK_STRIP_FILES ON)
# The folders that the packages make, as Debian has them, whatever the
# umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_LIBVUK-DEV_PACKAGE_NAME libvuk-dev)
set(CPACK_DEBIAN_LIBVUK-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBVUK-DEV_PACKAGE_DEPENDS "${vuk_dev_depends}")
set(CPACK_DEBIAN_LIBVUK-DEV_PACKAGE_SUGGESTS g++-multilib)
set(CPACK_COMPONENT_LIBVUK-DEV_DESCRIPTION
    "character-cell display library - development files
VUK is a small C++ character-cell display library: a grid of cells, each an
8-bit character and a colour, with text and numbers, user-defined glyphs,
keys, a clock, tones and a random generator, in two builds behind one set of
operation names. The SDL2 build draws a 128 x 64 grid into a resizable
window; the DOS build writes a 40 x 25 BIOS text screen and builds
real-mode DOS programs with the stock GCC, which also run on Linux over a
model of the PC, in a window or a terminal.
.
This package holds the headers, the static libraries, the CMake package
(find_package(vuk)), the pkg-config file vuk-sdl.pc and the reference. The
DOS programs need g++-multilib.")

set(CPACK_DEBIAN_VUK-GAMES_PACKAGE_NAME vuk-games)
set(CPACK_DEBIAN_VUK-GAMES_PACKAGE_SECTION games)
set(CPACK_DEBIAN_VUK-GAMES_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_VUK-GAMES_PACKAGE_RECOMMENDS ncurses-term) # more terminal types for --terminal
set(CPACK_COMPONENT_VUK-GAMES_DESCRIPTION
    "turn-based mines game and plasma demo on the VUK library
Two programs on VUK, a small character-cell display library:
.
 - tromblix, a turn-based game: guide Pello through falling mines on a
   40 x 25 text screen, played in a window or in a terminal;
 - vukdemo, an animated plasma in a resizable window.
.
Both come with launcher entries for the desktop's menu and manual pages.")

include(CPack)
