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
# vukConfig.cmake in an installed package. A desktop build has it too, so
# that vuk_add_web_program there says how a page is made.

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
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "vuk_add_web_program: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_NAME OR NOT arg_SOURCES)
        message(FATAL_ERROR "vuk_add_web_program: NAME and SOURCES are required")
    endif()
    if(NOT EMSCRIPTEN)
        message(FATAL_ERROR "vuk_add_web_program: this is a desktop build; a page is made by a "
                            "build configured with emcmake against VUK's web install "
                            "(emcmake cmake -S . -B build-web "
                            "-Dvuk_DIR=<the web install>/lib/cmake/vuk)")
    endif()
    get_property(library GLOBAL PROPERTY VUK_WEB_TARGET)
    vuk__web_page(vuk_add_web_program ${arg_NAME} LIBRARY ${library} SOURCES ${arg_SOURCES}
                  INCLUDE_DIRECTORIES ${arg_INCLUDE_DIRECTORIES} DEFINITIONS ${arg_DEFINITIONS})
endfunction()

# What every page of a program on VUK makes, for vuk_add_web_program and
# for the DOS programs' pages (VukDosWeb.cmake):
#   vuk__web_page(<caller> <name> LIBRARY <library> SOURCES <files...>
#                 [INCLUDE_DIRECTORIES ...] [DEFINITIONS ...]
#                 [JS_LIBRARIES <more .js libraries>] [ASYNC_IMPORTS <names>])
# ASYNC_IMPORTS are the JS functions beyond the browser's turn that may keep
# the program's stack while the browser runs.
function(vuk__web_page caller name)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "LIBRARY"
                          "SOURCES;INCLUDE_DIRECTORIES;DEFINITIONS;JS_LIBRARIES;ASYNC_IMPORTS")
    if(NOT EMSCRIPTEN)
        message(FATAL_ERROR "${caller}: web pages are built with emscripten; "
                            "configure with emcmake (emcmake cmake -S . -B build-web)")
    endif()
    get_property(page_js GLOBAL PROPERTY VUK_WEB_PAGE_JS)
    get_property(template GLOBAL PROPERTY VUK_WEB_TEMPLATE)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${name})

    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARY})
    target_include_directories(${name} PRIVATE ${arg_INCLUDE_DIRECTORIES})
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX .js)
    # ASYNCIFY lets a refresh or a sleep give the browser its turn inside
    # the program's own loop; the runtime ends with main, so that the page
    # learns the exit status.
    # The composer's four-pixel vectors become WebAssembly's SIMD.
    target_compile_options(${name} PRIVATE -msimd128)
    set(js_options "SHELL:--js-library ${page_js}")
    foreach(js ${arg_JS_LIBRARIES})
        list(APPEND js_options "SHELL:--js-library ${js}")
    endforeach()
    list(JOIN arg_ASYNC_IMPORTS "," async_imports)
    if(async_imports)
        set(async_imports ",${async_imports}")
    endif()
    target_link_options(${name} PRIVATE
        ${js_options} -sASYNCIFY -sASYNCIFY_IMPORTS=VUK__PageYield${async_imports}
        -sEXIT_RUNTIME=1 -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${page_js} ${arg_JS_LIBRARIES})
    # emscripten's JS optimizer finds its modules through NODE_PATH, which a
    # node that is not the system's own does not set.
    if(NOT DEFINED ENV{NODE_PATH} AND EXISTS /usr/share/nodejs/acorn)
        set_target_properties(${name} PROPERTIES CXX_LINKER_LAUNCHER
            "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
    endif()
    set(VUK_WEB_TITLE ${name})
    set(VUK_WEB_SCRIPT ${name}.js)
    configure_file(${template} ${page}/index.html @ONLY)
endfunction()
