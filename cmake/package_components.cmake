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
