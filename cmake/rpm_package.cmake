# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# The .rpm's own files, beside the program under /usr: the manual page, the
# note and the licence where an RPM distribution keeps them. They are in the
# component "rpm", which a plain cmake --install leaves out. Included after
# deb_package.cmake, whose manual page it shares. Its spec file,
# packaging/rpm/prime.spec.in, is configured here for tools/package.

# The machine's file names its RPM architecture, or none.
if(NOT PRIME_RPM_ARCH)
  return()
endif()

set(PRIME_RPM_RELEASE 1)
set(rpm_dir ${CMAKE_CURRENT_SOURCE_DIR}/packaging/rpm)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/description.txt)
execute_process(COMMAND ${package_tool} rpm-changelog ${debian_dir}/changelog ${PRIME_RPM_RELEASE}
  OUTPUT_VARIABLE PRIME_RPM_CHANGELOG OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(READ packaging/description.txt PRIME_LONG_DESCRIPTION)
string(STRIP "${PRIME_LONG_DESCRIPTION}" PRIME_LONG_DESCRIPTION)
string(REGEX REPLACE " <.*" "" PRIME_VENDOR "${PRIME_CONTACT}")
# The tree that tools/package stages for the .rpm.
set(PRIME_RPM_STAGE ${CMAKE_CURRENT_BINARY_DIR}/stage/rpm)
configure_file(${rpm_dir}/prime.spec.in rpm/prime.spec @ONLY)

set(component COMPONENT rpm EXCLUDE_FROM_ALL)
install(FILES ${debian_out}/prime.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${component})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/rpm/README DESTINATION ${CMAKE_INSTALL_DOCDIR} ${component})
install(FILES LICENSES/MIT.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses/prime RENAME LICENSE ${component})
install(DIRECTORY ${PRIME_NOTICES}/files/ DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses/prime ${component})
