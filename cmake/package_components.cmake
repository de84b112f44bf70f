# SPDX-License-Identifier: MIT
# What CPack reads for each kind of package it makes.
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)

# Each kind of package installs only its own components.
if(DEFINED CPACK_PRIME_${CPACK_GENERATOR}_COMPONENTS)
  set(CPACK_INSTALL_CMAKE_PROJECTS)
  foreach(component IN LISTS CPACK_PRIME_${CPACK_GENERATOR}_COMPONENTS)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${CPACK_PRIME_BINARY_DIR} prime ${component} /)
  endforeach()
endif()

# CPackRPM refuses a path with a space in it, and rightly: the build script
# it writes for rpmbuild runs "rm -rf $RPM_BUILD_ROOT" unquoted. Such a build makes its .rpm
# in a private directory of its own instead, which is left behind.
if(CPACK_GENERATOR STREQUAL "RPM" AND CPACK_PACKAGE_DIRECTORY MATCHES " ")
  find_program(MKTEMP mktemp REQUIRED)
  execute_process(COMMAND ${MKTEMP} -d OUTPUT_VARIABLE private OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(CPACK_TOPLEVEL_DIRECTORY ${private}/RPM)
  set(CPACK_TEMPORARY_INSTALL_DIRECTORY ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME})
endif()
