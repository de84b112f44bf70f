# SPDX-License-Identifier: MIT
# Starts or stops the wine server that the tests of a Windows build share.
#
#   cmake -DACTION=start|stop -DWINE=<wine> -DWINESERVER=<wineserver> -DLOG_DIR=<dir> -P wine.cmake
#
# WINEPREFIX in the environment names the tests' own prefix.

cmake_minimum_required(VERSION 3.25)

if(ACTION STREQUAL "start")
  file(MAKE_DIRECTORY $ENV{WINEPREFIX} ${LOG_DIR})
  # The server stays up between the tests' wine processes (-p), which makes
  # each start cheap. It runs detached with its output in a log, so it holds
  # no test's output open.
  execute_process(COMMAND ${WINESERVER} -p
    INPUT_FILE /dev/null OUTPUT_FILE ${LOG_DIR}/wineserver.log ERROR_FILE ${LOG_DIR}/wineserver.err
    RESULT_VARIABLE result)
  if(NOT result STREQUAL "0")
    message(FATAL_ERROR "wineserver -p failed (${result}); see ${LOG_DIR}")
  endif()
  # Makes the prefix on first use and brings up wine's own services, which
  # is the slow part of a first start.
  execute_process(COMMAND ${WINE} wineboot --init
    INPUT_FILE /dev/null OUTPUT_FILE ${LOG_DIR}/wineboot.log ERROR_FILE ${LOG_DIR}/wineboot.err
    RESULT_VARIABLE result)
  if(NOT result STREQUAL "0")
    message(FATAL_ERROR "wineboot failed (${result}); see ${LOG_DIR}")
  endif()
elseif(ACTION STREQUAL "stop")
  # Ends every process of the prefix, then waits for the server to go.
  execute_process(COMMAND ${WINESERVER} -k)
  execute_process(COMMAND ${WINESERVER} -w)
else()
  message(FATAL_ERROR "ACTION must be start or stop")
endif()
