# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# Dates what is packaged by the last commit, unless SOURCE_DATE_EPOCH says
# otherwise: strip writes that time into a Windows executable, and
# tools/package gives it to every package and to every file in one. Included
# by the install script and by cmake/package.cmake, which cpack runs.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  # In a source tarball, git archive wrote the commit's time here; in a
  # checkout the file holds its placeholder, and git knows the time. The file
  # comes first: a tarball unpacked in another checkout is not dated by it.
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../.source-date-epoch epoch LIMIT_COUNT 1)
  if(NOT epoch MATCHES "^[0-9]+$")
    execute_process(COMMAND git -C ${CMAKE_CURRENT_LIST_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  else()
    message(WARNING "SOURCE_DATE_EPOCH is not set and no git commit was found: "
      "what is packaged carries the time of packaging, and differs from build to build")
  endif()
endif()
