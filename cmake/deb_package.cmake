# SPDX-License-Identifier: MIT
# The .deb: the program, with the files Debian's policy asks for beside it,
# under /usr. Its own files are in the component "debian", which a plain
# cmake --install leaves out.

set(debian_dir ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian)
set(debian_out ${CMAKE_CURRENT_BINARY_DIR}/debian)
# Made when configuring, so rerun when their sources change.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${debian_dir}/changelog doc/prime.1 LICENSE)

file(STRINGS ${debian_dir}/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^prime \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "the latest entry of ${debian_dir}/changelog is not for ${PROJECT_VERSION}")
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

# The licence in the machine-readable form; MIT is called Expat there.
file(STRINGS LICENSE licence_lines)
set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: prime
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: 2026 The prime authors
License: Expat\n")
foreach(line IN LISTS licence_lines)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND copyright " ${line}\n")
endforeach()
file(CONFIGURE OUTPUT ${debian_out}/copyright.prime CONTENT "${copyright}" @ONLY)
if(PRIME_STATIC)
  # Then a paragraph for each package whose code the linker took into prime.
  add_custom_command(OUTPUT ${debian_out}/copyright
    COMMAND ${PROJECT_SOURCE_DIR}/tools/sbom copyright ${PRIME_LINKED} ${debian_out}/copyright.prime
      ${debian_out}/copyright
    DEPENDS ${PRIME_LINKED} ${debian_out}/copyright.prime tools/sbom packaging/upstreams VERBATIM)
  add_custom_target(copyright ALL DEPENDS ${debian_out}/copyright)
endif()

set(component COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${debian_out}/prime.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${component})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/deb/README ${debian_out}/copyright
  ${debian_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} ${component})
install(FILES ${debian_dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME prime ${component})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Never left to dpkg, which would name the build host's architecture.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${PRIME_DEBIAN_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The first line of the description is the project's; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "prime takes each whole number from 2 to 100, decides whether it is prime
by trial division done in floating-point arithmetic, and writes one letter
per number, P for a prime and N for any other, then the count of primes as
two digits, between a start line and an end line. Every run writes the same
158 bytes.")
# A static program depends on nothing.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
