# Programs on VUK's web build, as web pages: compiled with emscripten
# (configure with emcmake), each page an index.html beside the program's
# .js and .wasm.
#
#   vuk_add_web_program(NAME <target> SOURCES <files...>
#                       [INCLUDE_DIRECTORIES <folders...>]
#                       [DEFINITIONS <NAME or NAME=value...>])
#
# makes the target <target> and its page in ${CMAKE_CURRENT_BINARY_DIR}/<target>/:
# index.html, <target>.js and <target>.wasm, served together from one
# folder (a page opened from file:// cannot fetch its .wasm). The program
# runs as written: each refresh shows the frame and, when a frame is due,
# gives the browser its turn (ASYNCIFY), and VUK_Sleep waits without
# holding the page. When main returns, the page says that the program ended
# and with which status.
#
# This file only defines functions. The library and the page's files are
# named once through vuk__web_use: by vuk/web/ in VUK's own tree, by
# vukConfig.cmake in an installed package.

include_guard(GLOBAL)

# vuk__web_use(TARGET <library target> PAGE_JS <page.js> TEMPLATE <index.html.in>)
function(vuk__web_use)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;PAGE_JS;TEMPLATE" "")
    foreach(key TARGET PAGE_JS TEMPLATE)
        set_property(GLOBAL PROPERTY VUK_WEB_${key} "${arg_${key}}")
    endforeach()
endfunction()

function(vuk_add_web_program)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "SOURCES;INCLUDE_DIRECTORIES;DEFINITIONS")
    if(NOT EMSCRIPTEN)
        message(FATAL_ERROR "vuk_add_web_program: web pages are built with emscripten; "
                            "configure with emcmake (emcmake cmake -S . -B build-web)")
    endif()
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "vuk_add_web_program: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_NAME OR NOT arg_SOURCES)
        message(FATAL_ERROR "vuk_add_web_program: NAME and SOURCES are required")
    endif()
    get_property(library GLOBAL PROPERTY VUK_WEB_TARGET)
    get_property(page_js GLOBAL PROPERTY VUK_WEB_PAGE_JS)
    get_property(template GLOBAL PROPERTY VUK_WEB_TEMPLATE)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME})

    add_executable(${arg_NAME} ${arg_SOURCES})
    target_link_libraries(${arg_NAME} PRIVATE ${library})
    target_include_directories(${arg_NAME} PRIVATE ${arg_INCLUDE_DIRECTORIES})
    target_compile_definitions(${arg_NAME} PRIVATE ${arg_DEFINITIONS})
    set_target_properties(${arg_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX .js)
    # ASYNCIFY lets a refresh or a sleep give the browser its turn inside
    # the program's own loop; the runtime ends with main, so that the page
    # learns the exit status.
    # The composer's four-pixel vectors become WebAssembly's SIMD.
    target_compile_options(${arg_NAME} PRIVATE -msimd128)
    target_link_options(${arg_NAME} PRIVATE
        "SHELL:--js-library ${page_js}" -sASYNCIFY -sASYNCIFY_IMPORTS=VUK__PageYield
        -sEXIT_RUNTIME=1 -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1)
    set_property(TARGET ${arg_NAME} APPEND PROPERTY LINK_DEPENDS ${page_js})
    # emscripten's JS optimizer finds its modules through NODE_PATH, which a
    # node that is not the system's own does not set.
    if(NOT DEFINED ENV{NODE_PATH} AND EXISTS /usr/share/nodejs/acorn)
        set_target_properties(${arg_NAME} PROPERTIES CXX_LINKER_LAUNCHER
            "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
    endif()
    set(VUK_WEB_TITLE ${arg_NAME})
    set(VUK_WEB_SCRIPT ${arg_NAME}.js)
    configure_file(${template} ${page}/index.html @ONLY)
endfunction()
