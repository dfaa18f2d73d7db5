# The Windows host, built with the mingw-w64 toolchain, and with QUORVATH_TESTS the tests that
# run under Wine (the toolchain's CMAKE_CROSSCOMPILING_EMULATOR): the portable suites, the host's
# own tests and the whole run compared with the Linux binary.

# libstdc++, libgcc and winpthread linked in: the program needs no DLL but the system's.
add_link_options(-static)

# ASLR (with the whole 64-bit range) and DEP stay on, whatever the linker's defaults; no time
# stamp in the PE header, so the same sources give the same bytes.
add_link_options(-Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat -Wl,--no-insert-timestamp)

quorvath_layer(quorvath_windows windows quorvath_pc quorvath_console)

# The version resource and the application manifest, both carrying the project's version, and
# the icon.
enable_language(RC)
set(resources ${CMAKE_CURRENT_SOURCE_DIR}/src/windows/resources)
set(QUORVATH_ICON ${resources}/quorvath.ico)
set(QUORVATH_MANIFEST ${CMAKE_BINARY_DIR}/resources/quorvath.exe.manifest)
configure_file(${resources}/quorvath.exe.manifest.in ${QUORVATH_MANIFEST} @ONLY)
configure_file(${resources}/quorvath.rc.in ${CMAKE_BINARY_DIR}/resources/quorvath.rc @ONLY)

add_executable(quorvath src/windows/main.cpp ${CMAKE_BINARY_DIR}/resources/quorvath.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/resources/quorvath.rc PROPERTIES OBJECT_DEPENDS
                            ${QUORVATH_ICON})
target_link_libraries(quorvath PRIVATE quorvath_flow quorvath_windows)
if(QUORVATH_RELEASE)
  quorvath_link_map(quorvath)
endif()
install(TARGETS quorvath RUNTIME DESTINATION bin)

if(NOT QUORVATH_TESTS)
  return()
endif()

# GoogleTest from Debian's source package, built with this toolchain: Debian's own libraries
# are for Linux. Its sources are not held to this project's warnings; it names its own targets
# GTest::gtest and GTest::gtest_main.
set(QUORVATH_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's source folder (Debian's googletest package)")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
get_directory_property(project_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${QUORVATH_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${project_options}")

enable_testing()
add_subdirectory(tests/support)
add_subdirectory(tests/windows)
add_subdirectory(tests/layering)
