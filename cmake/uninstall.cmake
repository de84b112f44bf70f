# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# Removes what cmake --install put under its prefix, as its manifest lists
# it, and the one folder that is prime's own (DOCDIR, share/doc/prime);
# folders that other programs share, such as bin, stay.
#
#   cmake --build build/release --target uninstall
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "no ${MANIFEST}: nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" files)
set(own)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    message(STATUS "Removed: ${file}")
  endif()
  cmake_path(GET file PARENT_PATH folder)
  if(folder MATCHES "/${DOCDIR}$")
    list(APPEND own "${folder}")
  endif()
endforeach()
list(REMOVE_DUPLICATES own)
foreach(folder IN LISTS own)
  file(GLOB left "${folder}/*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    file(REMOVE_RECURSE "${folder}")
    message(STATUS "Removed: ${folder}/")
  endif()
endforeach()
