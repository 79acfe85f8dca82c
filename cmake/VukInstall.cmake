# Installing VUK for other programs: the headers, the SDL2 build's library,
# the DOS build's real-mode library, start-up object and linker script, the
# libraries of a DOS program's Linux build, a CMake package
# (find_package(vuk CONFIG): target vuk::sdl and the functions
# vuk_add_dos_program and vuk_add_dos_linux_program) and a pkg-config file
# for the SDL2 build; with them vuk(3) and the reference. All of it is the
# component libvuk-dev, the Debian package of that name (VukPackage.cmake).
include(CMakePackageConfigHelpers)

set(VUK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/vuk)
set(VUK_INSTALL_DOSDIR ${CMAKE_INSTALL_LIBDIR}/vuk/dos)

# The Linux build of a DOS program links vuk::dos_linux; the libraries below
# it come along as its dependencies.
set(vuk_linux_libraries vuk_dos_linux vuk_dos_window vuk_window_parts vuk_dos_term vuk_term_parts
                        vuk_dos_host vuk_pc_model)
foreach(library ${vuk_linux_libraries})
    string(REGEX REPLACE "^vuk_" "" export_name ${library})
    set_target_properties(${library} PROPERTIES EXPORT_NAME ${export_name})
endforeach()
install(TARGETS vuk_sdl ${vuk_linux_libraries} EXPORT vukTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libvuk-dev)
# Only the headers that programs include.
install(FILES ${PROJECT_SOURCE_DIR}/vuk/vuk.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vuk
        COMPONENT libvuk-dev)
install(FILES ${PROJECT_SOURCE_DIR}/vuk/sdl/sdltxt.h ${PROJECT_SOURCE_DIR}/vuk/sdl/sdltool.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vuk/sdl COMPONENT libvuk-dev)
install(FILES ${PROJECT_SOURCE_DIR}/vuk/dos/dos.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vuk/dos
        COMPONENT libvuk-dev)
# What the generated source of vuk_add_dos_linux_program includes.
install(FILES ${PROJECT_SOURCE_DIR}/vuk/dos/linux/entry.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vuk/dos/linux COMPONENT libvuk-dev)

get_target_property(VUK_DOS_FILES vuk_dos_rm VUK_DOS_FILES)
install(FILES ${VUK_DOS_FILES} DESTINATION ${VUK_INSTALL_DOSDIR} COMPONENT libvuk-dev)

install(EXPORT vukTargets NAMESPACE vuk:: DESTINATION ${VUK_INSTALL_CMAKEDIR}
        COMPONENT libvuk-dev)
configure_package_config_file(
    ${PROJECT_SOURCE_DIR}/cmake/vukConfig.cmake.in ${PROJECT_BINARY_DIR}/vukConfig.cmake
    INSTALL_DESTINATION ${VUK_INSTALL_CMAKEDIR}
    PATH_VARS CMAKE_INSTALL_INCLUDEDIR VUK_INSTALL_DOSDIR)
include(${PROJECT_SOURCE_DIR}/cmake/VukPackageVersion.cmake)
vuk__write_package_version(${PROJECT_BINARY_DIR}/vukConfigVersion.cmake)
install(FILES ${PROJECT_BINARY_DIR}/vukConfig.cmake ${PROJECT_BINARY_DIR}/vukConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/VukDos.cmake ${PROJECT_SOURCE_DIR}/cmake/VukTerminfo.cmake
              ${PROJECT_SOURCE_DIR}/cmake/VukDosLinux.cmake ${PROJECT_SOURCE_DIR}/cmake/VukWeb.cmake
        DESTINATION ${VUK_INSTALL_CMAKEDIR} COMPONENT libvuk-dev)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/cmake/vuk_dos_step.sh DESTINATION ${VUK_INSTALL_CMAKEDIR}
        COMPONENT libvuk-dev)

# The pkg-config file finds the prefix relative to its own folder.
file(RELATIVE_PATH VUK_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" VUK_PC_TO_PREFIX "${VUK_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/vuk-sdl.pc.in ${PROJECT_BINARY_DIR}/vuk-sdl.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vuk-sdl.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT libvuk-dev)

# The overview page, and the reference that it points to, in the folder
# that Debian gives the package's documents.
install(FILES ${PROJECT_BINARY_DIR}/man/vuk.3.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
        COMPONENT libvuk-dev)
install(FILES ${PROJECT_SOURCE_DIR}/docs/reference.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libvuk-dev COMPONENT libvuk-dev)
