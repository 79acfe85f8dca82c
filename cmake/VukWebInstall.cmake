# Installing VUK's web builds for other programs (from a build folder made
# with emcmake): the headers, the web library and the DOS programs' page
# library, the pages' scripts and template, and a CMake package
# (find_package(vuk CONFIG): targets vuk::web and vuk::dos_web, the
# functions vuk_add_web_program, vuk_add_dos_web_program and
# vuk_add_dos_program, which makes a DOS program's page with WEB_PAGE). Under emcmake, CMake looks for
# packages inside emscripten's sysroot only, so a consumer names the
# package's folder: -Dvuk_DIR=<prefix>/lib/cmake/vuk.
include(CMakePackageConfigHelpers)

set(VUK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/vuk)
set(VUK_INSTALL_WEBDIR ${CMAKE_INSTALL_LIBDIR}/vuk/web)

install(TARGETS vuk_web vuk_dos_web EXPORT vukWebTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/vuk/vuk.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vuk)
install(FILES ${PROJECT_SOURCE_DIR}/vuk/dos/dos.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vuk/dos)
install(FILES ${PROJECT_SOURCE_DIR}/vuk/web/page.js ${PROJECT_SOURCE_DIR}/vuk/web/index.html.in
              ${PROJECT_SOURCE_DIR}/vuk/web/loader.js ${PROJECT_SOURCE_DIR}/vuk/web/page.css
              ${PROJECT_SOURCE_DIR}/vuk/web/touchkeys.js ${PROJECT_SOURCE_DIR}/vuk/web/touchkeys.css
              ${PROJECT_SOURCE_DIR}/vuk/dos/web/pcpage.js
        DESTINATION ${VUK_INSTALL_WEBDIR})
install(EXPORT vukWebTargets NAMESPACE vuk:: DESTINATION ${VUK_INSTALL_CMAKEDIR})
configure_package_config_file(
    ${PROJECT_SOURCE_DIR}/cmake/vukWebConfig.cmake.in ${PROJECT_BINARY_DIR}/vukConfig.cmake
    INSTALL_DESTINATION ${VUK_INSTALL_CMAKEDIR} PATH_VARS VUK_INSTALL_WEBDIR)
include(${PROJECT_SOURCE_DIR}/cmake/VukPackageVersion.cmake)
vuk__write_package_version(${PROJECT_BINARY_DIR}/vukConfigVersion.cmake)
install(FILES ${PROJECT_BINARY_DIR}/vukConfig.cmake ${PROJECT_BINARY_DIR}/vukConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/VukWeb.cmake ${PROJECT_SOURCE_DIR}/cmake/VukDos.cmake
              ${PROJECT_SOURCE_DIR}/cmake/VukDosWeb.cmake
        DESTINATION ${VUK_INSTALL_CMAKEDIR})
# The copyright file: VUK's licence, and the sources and terms of the glyph
# tables that the libraries hold.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vuk)
