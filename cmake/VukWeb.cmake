# Programs on VUK's web build, as web pages: compiled with emscripten
# (configure with emcmake), each page an index.html beside the program's
# .js and .wasm.
#
#   vuk_add_web_program(NAME <target> SOURCES <files...>
#                       [INCLUDE_DIRECTORIES <folders...>]
#                       [DEFINITIONS <NAME or NAME=value...>] [SINGLE_FILE]
#                       [WEB_KEYS "<code>[=<label>] ..."])
#
# makes the target <target> and its page in ${CMAKE_CURRENT_BINARY_DIR}/<target>/:
# index.html, <target>.js and <target>.wasm, with the page's code and style
# (vuk-loader.js, vuk-page.css) and the touch screen's keys
# (vuk-touchkeys.js, vuk-touchkeys.css), served together from one folder (a page
# opened from file:// cannot fetch its .wasm; it says so and how to serve
# it). No script or style is inline, so the page runs under a strict
# Content-Security-Policy (script-src 'self' 'wasm-unsafe-eval'). With
# SINGLE_FILE, the target <target>_single_file also makes
# ${CMAKE_CURRENT_BINARY_DIR}/<target>.html, one file that holds the page,
# its script and its WebAssembly, to open from disk or send on. The program
# runs as written: each refresh shows the frame and, when a frame is due,
# gives the browser its turn (ASYNCIFY), and VUK_Sleep waits without
# holding the page. When main returns, the page says that the program ended
# and with which status.
#
# WEB_KEYS are the buttons that the page shows on a touch screen, each a
# KeyboardEvent.code and, after "=", the button's text (without one, the
# key's letter or name): "Space=Fire Escape=Esc". Nine of them between
# "[" and "]" are a 3 x 3 pad, "." an empty place in it:
# "[KeyQ KeyW KeyE KeyA KeyS KeyD KeyZ KeyX KeyC]". Without WEB_KEYS the
# page offers the arrows (as a pad), Space, Enter and Esc.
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
    cmake_parse_arguments(PARSE_ARGV 0 arg "SINGLE_FILE" "NAME;WEB_KEYS"
                          "SOURCES;INCLUDE_DIRECTORIES;DEFINITIONS")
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
    set(single)
    if(arg_SINGLE_FILE)
        set(single SINGLE_FILE)
    endif()
    vuk__web_page(vuk_add_web_program ${arg_NAME} ${single} LIBRARY ${library}
                  SOURCES ${arg_SOURCES} INCLUDE_DIRECTORIES ${arg_INCLUDE_DIRECTORIES}
                  DEFINITIONS ${arg_DEFINITIONS}
                  KEYS "${arg_WEB_KEYS}")
endfunction()

# The WEB_KEYS of <caller>, checked, into the variable named by out_var as
# the page's data-keys attribute holds them: one space between places, the
# labels' &, ", < and > as HTML's entities. Stops the configure step at a
# place that is not <code>[=<label>] (a label has no spaces, brackets,
# braces or semicolons), or at a pad of other than nine.
function(vuk__web_keys out_var caller keys)
    # CMake's lists do not split inside brackets: the pad's brackets are
    # braces until the end.
    string(REPLACE "[" " { " keys "${keys}")
    string(REPLACE "]" " } " keys "${keys}")
    string(REGEX MATCHALL "[^ \t\r\n]+" places "${keys}")
    set(pad "")
    set(checked "")
    foreach(place IN LISTS places)
        if(place STREQUAL "{")
            if(NOT pad STREQUAL "")
                message(FATAL_ERROR "${caller}: WEB_KEYS: a pad inside a pad")
            endif()
            set(pad 0)
        elseif(place STREQUAL "}")
            if(pad STREQUAL "")
                message(FATAL_ERROR "${caller}: WEB_KEYS: a \"]\" without its \"[\"")
            elseif(NOT pad EQUAL 9)
                message(FATAL_ERROR "${caller}: WEB_KEYS: a pad of ${pad} places, not 9 "
                                    "(\".\" is an empty place)")
            endif()
            set(pad "")
        elseif(place STREQUAL "." AND NOT pad STREQUAL "")
            math(EXPR pad "${pad} + 1")
        elseif(place MATCHES "^[A-Za-z][A-Za-z0-9]*(=[^;{}]+)?$")
            if(NOT pad STREQUAL "")
                math(EXPR pad "${pad} + 1")
            endif()
        else()
            message(FATAL_ERROR "${caller}: WEB_KEYS: \"${place}\" is not "
                                "<KeyboardEvent.code>[=<label>]")
        endif()
        list(APPEND checked "${place}")
    endforeach()
    if(NOT pad STREQUAL "")
        message(FATAL_ERROR "${caller}: WEB_KEYS: a pad without its \"]\"")
    endif()
    list(JOIN checked " " checked)
    string(REPLACE "{" "[" checked "${checked}")
    string(REPLACE "}" "]" checked "${checked}")
    string(REPLACE "&" "&amp;" checked "${checked}")
    string(REPLACE "\"" "&quot;" checked "${checked}")
    string(REPLACE "<" "&lt;" checked "${checked}")
    string(REPLACE ">" "&gt;" checked "${checked}")
    set(${out_var} "${checked}" PARENT_SCOPE)
endfunction()

# What every page of a program on VUK makes, for vuk_add_web_program and
# for the DOS programs' pages (VukDosWeb.cmake):
#   vuk__web_page(<caller> <name> [SINGLE_FILE] LIBRARY <library> SOURCES <files...>
#                 [INCLUDE_DIRECTORIES ...] [DEFINITIONS ...]
#                 [JS_LIBRARIES <more .js libraries>] [ASYNC_IMPORTS <names>]
#                 [KEYS <WEB_KEYS>])
# ASYNC_IMPORTS are the JS functions beyond the browser's turn that may keep
# the program's stack while the browser runs.
function(vuk__web_page caller name)
    cmake_parse_arguments(PARSE_ARGV 2 arg "SINGLE_FILE" "LIBRARY;KEYS"
                          "SOURCES;INCLUDE_DIRECTORIES;DEFINITIONS;JS_LIBRARIES;ASYNC_IMPORTS")
    if(NOT EMSCRIPTEN)
        message(FATAL_ERROR "${caller}: web pages are built with emscripten; "
                            "configure with emcmake (emcmake cmake -S . -B build-web)")
    endif()
    get_property(template GLOBAL PROPERTY VUK_WEB_TEMPLATE)
    # The page's own style and code, in order, lie beside its template; a
    # served page has each as vuk-<file> beside it, the page in one file
    # holds them.
    get_filename_component(web_dir ${template} DIRECTORY)
    set(page_styles page.css touchkeys.css)
    set(page_scripts loader.js touchkeys.js)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${name})
    vuk__web_keys(keys ${caller} "${arg_KEYS}")

    vuk__web_link(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX .js)
    set(VUK_WEB_TITLE ${name})
    set(VUK_WEB_KEYS "${keys}")
    set(VUK_WEB_STYLE)
    foreach(file ${page_styles})
        string(APPEND VUK_WEB_STYLE "<link rel=\"stylesheet\" href=\"vuk-${file}\">\n")
        configure_file(${web_dir}/${file} ${page}/vuk-${file} COPYONLY)
    endforeach()
    set(VUK_WEB_SCRIPTS)
    foreach(file ${page_scripts})
        string(APPEND VUK_WEB_SCRIPTS "<script src=\"vuk-${file}\"></script>\n")
        configure_file(${web_dir}/${file} ${page}/vuk-${file} COPYONLY)
    endforeach()
    set(VUK_WEB_FILES "data-script=\"${name}.js\" data-wasm=\"${name}.wasm\"")
    set(VUK_WEB_ALONE)
    if(arg_SINGLE_FILE)
        # The page in one file lies beside the page's folder.
        string(APPEND VUK_WEB_FILES " data-alone=\"${name}.html\"")
        string(CONCAT VUK_WEB_ALONE "\nOr open ${name}.html beside this page's folder: "
                                    "it holds it all in one file.")
    endif()
    configure_file(${template} ${page}/index.html @ONLY)

    if(arg_SINGLE_FILE)
        # emscripten puts the script, with the WebAssembly inside it, where
        # the shell says {{{ SCRIPT }}}; the page's code and style go inline.
        set(single ${name}_single_file)
        vuk__web_link(${single} ${ARGN})
        set(shell ${CMAKE_CURRENT_BINARY_DIR}/${name}.shell.html)
        set(VUK_WEB_STYLE)
        foreach(file ${page_styles})
            file(READ ${web_dir}/${file} text)
            string(APPEND VUK_WEB_STYLE "<style>\n${text}</style>\n")
        endforeach()
        set(VUK_WEB_SCRIPTS)
        foreach(file ${page_scripts})
            file(READ ${web_dir}/${file} text)
            string(APPEND VUK_WEB_SCRIPTS "<script>\n${text}</script>\n")
        endforeach()
        string(APPEND VUK_WEB_SCRIPTS "{{{ SCRIPT }}}")
        set(VUK_WEB_FILES "data-single-file=\"1\"")
        set(VUK_WEB_ALONE)
        configure_file(${template} ${shell} @ONLY)
        set_target_properties(${single} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                              ${CMAKE_CURRENT_BINARY_DIR} OUTPUT_NAME ${name} SUFFIX .html)
        # -sMINIFY_HTML=0: this emscripten cannot call the HTML minifier.
        target_link_options(${single} PRIVATE -sSINGLE_FILE -sMINIFY_HTML=0
                            "SHELL:--shell-file ${shell}")
        set_property(TARGET ${single} APPEND PROPERTY LINK_DEPENDS ${shell})
    endif()
endfunction()

# The executable <target> of a page, compiled and linked for the page (the
# arguments of vuk__web_page after the name).
function(vuk__web_link target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SINGLE_FILE" "LIBRARY;KEYS"
                          "SOURCES;INCLUDE_DIRECTORIES;DEFINITIONS;JS_LIBRARIES;ASYNC_IMPORTS")
    get_property(page_js GLOBAL PROPERTY VUK_WEB_PAGE_JS)
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_LIBRARY})
    target_include_directories(${target} PRIVATE ${arg_INCLUDE_DIRECTORIES})
    target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
    # ASYNCIFY lets a refresh or a sleep give the browser its turn inside
    # the program's own loop; the runtime ends with main, so that the page
    # learns the exit status.
    # The composer's four-pixel vectors become WebAssembly's SIMD.
    target_compile_options(${target} PRIVATE -msimd128)
    set(js_options "SHELL:--js-library ${page_js}")
    foreach(js ${arg_JS_LIBRARIES})
        list(APPEND js_options "SHELL:--js-library ${js}")
    endforeach()
    list(JOIN arg_ASYNC_IMPORTS "," async_imports)
    if(async_imports)
        set(async_imports ",${async_imports}")
    endif()
    target_link_options(${target} PRIVATE
        ${js_options} -sASYNCIFY -sASYNCIFY_IMPORTS=VUK__PageYield${async_imports}
        -sEXIT_RUNTIME=1 -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_js} ${arg_JS_LIBRARIES})
    # emscripten's JS optimizer finds its modules through NODE_PATH. The link
    # step sets it itself, whatever the environment held at configure time
    # (a NODE_PATH of the configure step alone is gone by the build): the
    # system's node modules, after any NODE_PATH of the configure step.
    set(node_path $ENV{NODE_PATH})
    if(EXISTS /usr/share/nodejs/acorn)
        list(APPEND node_path /usr/share/nodejs)
    endif()
    if(node_path)
        string(REPLACE ";" ":" node_path "${node_path}")
        set_target_properties(${target} PROPERTIES CXX_LINKER_LAUNCHER
            "${CMAKE_COMMAND};-E;env;NODE_PATH=${node_path}")
    endif()
endfunction()
