# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# Starts or stops the wine server that the tests of a Windows build share in
# one prefix.
#
#   cmake -DACTION=start|stop -DHOST=win32|win64 -DWINE=<wine> -DWINESERVER=<wineserver>
#         -DLOG_DIR=<dir> -P wine.cmake
#
# WINEPREFIX in the environment names the tests' own prefix, and WINEARCH the
# kind of Windows it holds; HOST says which it must be: win32, or win64
# (which runs 32-bit programs through WoW64).

cmake_minimum_required(VERSION 3.25)

set(prefix $ENV{WINEPREFIX})
if(ACTION STREQUAL "start")
  # A new prefix on every run, so that no state of an earlier run, or of
  # another kind of Windows, is tested.
  if(EXISTS ${prefix})
    execute_process(COMMAND ${WINESERVER} -k ERROR_QUIET)
    file(REMOVE_RECURSE ${prefix})
  endif()
  file(MAKE_DIRECTORY ${prefix} ${LOG_DIR})
  # The server stays up between the tests' wine processes (-p), which makes
  # each start cheap. It runs detached with its output in a log, so it holds
  # no test's output open.
  execute_process(COMMAND ${WINESERVER} -p
    INPUT_FILE /dev/null OUTPUT_FILE ${LOG_DIR}/wineserver.log ERROR_FILE ${LOG_DIR}/wineserver.err
    RESULT_VARIABLE result)
  if(NOT result STREQUAL "0")
    message(FATAL_ERROR "wineserver -p failed (${result}); see ${LOG_DIR}")
  endif()
  # Makes the prefix and brings up wine's own services, which is the slow
  # part of a first start.
  execute_process(COMMAND ${WINE} wineboot --init
    INPUT_FILE /dev/null OUTPUT_FILE ${LOG_DIR}/wineboot.log ERROR_FILE ${LOG_DIR}/wineboot.err
    RESULT_VARIABLE result)
  if(NOT result STREQUAL "0")
    message(FATAL_ERROR "wineboot failed (${result}); see ${LOG_DIR}")
  endif()
elseif(ACTION STREQUAL "stop")
  # Ends every process of the prefix, then waits for the server to go; it
  # saves the registry as it goes, which records the prefix's architecture.
  execute_process(COMMAND ${WINESERVER} -k)
  execute_process(COMMAND ${WINESERVER} -w)
  file(STRINGS ${prefix}/system.reg arch REGEX "^#arch=")
  if(NOT arch STREQUAL "#arch=${HOST}")
    message(FATAL_ERROR "the prefix ${prefix} is \"${arch}\", not #arch=${HOST}")
  endif()
  # Independently of the registry: only a 64-bit Windows has a folder for
  # its 32-bit system files.
  if(EXISTS ${prefix}/drive_c/windows/syswow64)
    set(kind win64)
  else()
    set(kind win32)
  endif()
  if(NOT kind STREQUAL HOST)
    message(FATAL_ERROR "the prefix ${prefix} holds a ${kind} Windows, not ${HOST}")
  endif()
else()
  message(FATAL_ERROR "ACTION must be start or stop")
endif()
