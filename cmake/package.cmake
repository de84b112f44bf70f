# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# Run by cpack, through the External generator that CMakeLists.txt chooses:
# tools/package makes every package of the machine, in the folder that cpack
# packages into, and names each as it makes it. CPack stages nothing itself.
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)
execute_process(COMMAND ${CPACK_PRIME_COMMAND} --output ${CPACK_PACKAGE_DIRECTORY}
  RESULT_VARIABLE result)
if(NOT result STREQUAL "0")
  message(FATAL_ERROR "tools/package failed (${result}); see its message above")
endif()
