# The CMake package's version file, for the native and the web installs
# alike: before 1.0 every minor version may change the interface, so a
# request matches the same minor version only; from 1.0 on, the same major
# version.
include(CMakePackageConfigHelpers)

function(vuk__write_package_version file)
    if(PROJECT_VERSION_MAJOR EQUAL 0)
        set(compatibility SameMinorVersion)
    else()
        set(compatibility SameMajorVersion)
    endif()
    write_basic_package_version_file(${file} COMPATIBILITY ${compatibility})
endfunction()
