# The CMake package's version file, for the native and the web installs
# alike: before 1.0 every minor version may change the interface, so a
# request matches the same minor version only; from 1.0 on, the same major
# version. A build of the other kind (a page, made with emcmake, against the
# desktop install, or a desktop build against the web install) is refused
# with a version that says which install it found and which it needs, as
# find_package lists the installs it did not take.
include(CMakePackageConfigHelpers)

function(vuk__write_package_version file)
    if(PROJECT_VERSION_MAJOR EQUAL 0)
        set(compatibility SameMinorVersion)
    else()
        set(compatibility SameMajorVersion)
    endif()
    write_basic_package_version_file(${file} COMPATIBILITY ${compatibility})
    if(EMSCRIPTEN)
        set(other "NOT EMSCRIPTEN")
        set(says "VUK's web install: a desktop build needs VUK's desktop install "
                 "(configured without emcmake)")
    else()
        set(other "EMSCRIPTEN")
        set(says "VUK's desktop install: a page needs the web build's install "
                 "(emcmake cmake ... -Dvuk_DIR=<the web install>/lib/cmake/vuk)")
    endif()
    string(CONCAT says ${says})
    file(APPEND ${file} "
# A build of the other kind.
if(${other})
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
  set(PACKAGE_VERSION_UNSUITABLE TRUE)
  set(PACKAGE_VERSION \"${PROJECT_VERSION}, ${says}\")
endif()
")
endfunction()
