# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# The .deb's own files, beside the program under /usr: the manual page and the
# changelog compressed as Debian's are, the copyright file and lintian's
# overrides. They are in the component "deb", which a plain cmake --install
# leaves out. tools/package writes DEBIAN/ from packaging/debian/control.in.

set(debian_dir ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian)
set(debian_out ${CMAKE_CURRENT_BINARY_DIR}/debian)
# Made when configuring, so rerun when their sources change.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${debian_dir}/changelog doc/prime.1)

# The changelog is the one of both the .deb and the .rpm.
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(NOT DPKG_PARSECHANGELOG)
  message(FATAL_ERROR "dpkg-parsechangelog not found, which reads packaging/debian/changelog \
(apt-get install dpkg-dev)")
endif()
execute_process(COMMAND ${DPKG_PARSECHANGELOG} --file ${debian_dir}/changelog --show-field Version
  OUTPUT_VARIABLE latest OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT latest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "the latest entry of ${debian_dir}/changelog is for ${latest}, not ${PROJECT_VERSION}")
endif()

# Compressed as Debian's own packages are: at the most, with no name or time
# in the header, so that the bytes depend on the text alone.
find_program(GZIP gzip REQUIRED)
file(MAKE_DIRECTORY ${debian_out})
function(prime_gzip from to)
  execute_process(COMMAND ${GZIP} -9 --no-name --stdout ${from} OUTPUT_FILE ${debian_out}/${to}
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()
prime_gzip(${CMAKE_CURRENT_SOURCE_DIR}/doc/prime.1 prime.1.gz)
prime_gzip(${debian_dir}/changelog changelog.gz)

set(component COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${debian_out}/prime.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${component})
# The copyright file covers the program with the licences of what was
# linked into it, and NOTICE says who holds the copyright of each part and
# where its source is: tools/notices writes both.
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/deb/README ${PRIME_NOTICES}/copyright ${PRIME_NOTICES}/files/NOTICE
  ${debian_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} ${component})
install(FILES ${debian_dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME prime ${component})
