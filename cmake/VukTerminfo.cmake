# The terminfo library that the terminal front end reads the terminal's
# capabilities with, as the imported target vuk::terminfo: made by VUK's
# own tree and made again by vukConfig.cmake for a program that links the
# installed Linux build of a DOS program.
include_guard(GLOBAL)

if(NOT TARGET vuk::terminfo)
    find_library(VUK_TINFO_LIBRARY NAMES tinfo ncurses)
    if(NOT VUK_TINFO_LIBRARY)
        message(FATAL_ERROR "VUK's terminal front end needs the terminfo library (libtinfo or "
                            "libncurses): install libncurses-dev, or set VUK_TINFO_LIBRARY")
    endif()
    # Global: the targets that link it transitively may live in any folder.
    add_library(vuk::terminfo UNKNOWN IMPORTED GLOBAL)
    set_target_properties(vuk::terminfo PROPERTIES IMPORTED_LOCATION "${VUK_TINFO_LIBRARY}")
endif()
