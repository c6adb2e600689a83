# The distribution's hardening, as Debian builds its packages: what dpkg-buildflags gives
# (CPPFLAGS, CXXFLAGS, LDFLAGS), for every build, so that the tests run the code the package
# ships and the package test checks the build it packs. hardening=+all adds BIND_NOW, which
# Debian 12 leaves out by default; PIE is the compiler's default there and stays so.
# These flags come first: the build type's own follow and decide the optimisation where they
# name one (_FORTIFY_SOURCE needs one; dpkg's -O2 serves a type that names none), and what is
# given as CMAKE_CXX_FLAGS or CMAKE_EXE_LINKER_FLAGS follows them too. Where dpkg-buildflags is
# missing, the compiler's defaults stand.

find_program(VANTORA_DPKG_BUILDFLAGS dpkg-buildflags)
if(VANTORA_DPKG_BUILDFLAGS)
  foreach(_kind CPPFLAGS CXXFLAGS LDFLAGS)
    # Run in the source folder: its -ffile-prefix-map then makes the paths built in relative.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${VANTORA_DPKG_BUILDFLAGS} --get ${_kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE _dpkg_${_kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  # CMake reads no CPPFLAGS: they go with the compiler's flags.
  string(STRIP "${_dpkg_CPPFLAGS} ${_dpkg_CXXFLAGS} ${CMAKE_CXX_FLAGS}" CMAKE_CXX_FLAGS)
  string(STRIP "${_dpkg_LDFLAGS} ${CMAKE_EXE_LINKER_FLAGS}" CMAKE_EXE_LINKER_FLAGS)
  message(STATUS "Hardening from dpkg-buildflags: ${CMAKE_CXX_FLAGS} | ${CMAKE_EXE_LINKER_FLAGS}")
endif()
