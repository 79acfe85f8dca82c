# DOS programs in a web page: the same sources as the program's .COM, run
# over the PC model behind the page's canvas (vuk/dos/web/), compiled with
# emscripten (configure with emcmake).
#
#   vuk_add_dos_web_program(NAME <name> SOURCES <files...>
#                           [INCLUDE_DIRECTORIES <folders...>]
#                           [DEFINITIONS <NAME or NAME=value...>] [SINGLE_FILE]
#                           [WEB_KEYS "<code>[=<label>] ..."])
#
# makes the target <name> and its page in ${CMAKE_CURRENT_BINARY_DIR}/<name>/:
# index.html, <name>.js and <name>.wasm, served together from one folder,
# and with SINGLE_FILE also <name>.html, the page in one file
# (vuk_add_web_program in VukWeb.cmake says more).
# The sources are compiled with main renamed vuk_dos_main, which the page's
# entry calls, and with VUK_DOS defined, as for the .COM; relative sources
# and folders are taken from the calling folder. The program's loop runs as
# written: its waits give the browser its turn. When the program ends, the
# page says so, with its status. WEB_KEYS are the touch screen's keys, as
# for vuk_add_web_program (VukWeb.cmake); the arrows reach the program as
# the PC's arrow keys.
#
# vuk_add_dos_program(... WEB_PAGE <name> [SINGLE_FILE]) calls this under emcmake with the
# .COM's sources, folders and definitions, so that one call serves both.
#
# Which library holds the front end, and the page's script, are set once
# through vuk__dos_web_use: by vuk/dos/web/ in VUK's own tree, by
# vukConfig.cmake in an installed web package.

include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/VukDos.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/VukWeb.cmake)

# vuk__dos_web_use(TARGET <library target> PC_PAGE_JS <pcpage.js>)
function(vuk__dos_web_use)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;PC_PAGE_JS" "")
    foreach(key TARGET PC_PAGE_JS)
        set_property(GLOBAL PROPERTY VUK_DOS_WEB_${key} "${arg_${key}}")
    endforeach()
endfunction()

function(vuk_add_dos_web_program)
    cmake_parse_arguments(PARSE_ARGV 0 arg "SINGLE_FILE" "NAME;WEB_KEYS"
                          "SOURCES;INCLUDE_DIRECTORIES;DEFINITIONS")
    vuk__dos_check_arguments(vuk_add_dos_web_program)
    set(single)
    if(arg_SINGLE_FILE)
        set(single SINGLE_FILE)
    endif()
    vuk__dos_absolute(sources ${arg_SOURCES})
    vuk__dos_absolute(include_dirs ${arg_INCLUDE_DIRECTORIES})
    get_property(library GLOBAL PROPERTY VUK_DOS_WEB_TARGET)
    get_property(pc_page_js GLOBAL PROPERTY VUK_DOS_WEB_PC_PAGE_JS)
    vuk__web_page(vuk_add_dos_web_program ${arg_NAME} ${single} LIBRARY ${library} SOURCES ${sources}
                  INCLUDE_DIRECTORIES ${include_dirs}
                  DEFINITIONS main=vuk_dos_main VUK_DOS ${arg_DEFINITIONS}
                  JS_LIBRARIES ${pc_page_js} ASYNC_IMPORTS VUK__PcPageWait
                  KEYS "${arg_WEB_KEYS}")
endfunction()
