# SPDX-License-Identifier: MIT
# Rewrites each package that CPack made so that its bytes depend on the files
# alone. CPack lists the entries in the order the file system gives them,
# which differs from one file system to the next, and gives the .deb's
# folders the modes of the umask; here the entries are sorted by name, owned
# by root and dated by SOURCE_DATE_EPOCH. Then writes the package's SBOM,
# PACKAGE.cdx.json, with its checksum. Run by CPack after it makes a package
# and before it writes the package's checksum.

# What was made, for the scripts that check the packages: one file a line
# in packages/GENERATOR.txt, each with a .sha256 beside it.
set(names)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${package} NAME)
  string(APPEND names "${name}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/packages/${CPACK_GENERATOR}.txt "${names}")

set(epoch $ENV{SOURCE_DATE_EPOCH})
if(NOT epoch MATCHES "^[0-9]+$")
  # Without a date, the time of packaging; that has been warned of.
  string(TIMESTAMP epoch "%s" UTC)
endif()
# What the linker took into the program, found when it was linked.
set(sbom ${CMAKE_CURRENT_LIST_DIR}/../tools/sbom)
set(linked ${CPACK_PRIME_BINARY_DIR}/linked.json)
if(NOT EXISTS ${linked})
  message(FATAL_ERROR "${linked} not found: packages are made of a static prime (PRIME_STATIC), built first")
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    find_program(STRIP_NONDETERMINISM strip-nondeterminism)
    if(NOT STRIP_NONDETERMINISM)
      message(FATAL_ERROR "strip-nondeterminism not found: install strip-nondeterminism")
    endif()
    execute_process(COMMAND ${STRIP_NONDETERMINISM} --type zip --timestamp ${epoch} ${package}
      COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.tar\\.gz$")
    # GNU tar, from the staged tree the archive was made of.
    find_program(TAR tar REQUIRED)
    find_program(GZIP gzip REQUIRED)
    execute_process(
      COMMAND ${TAR} --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
        --mtime=@${epoch} --mode=u+rwX,go=rX --directory=${CPACK_TOPLEVEL_DIRECTORY}
        ${CPACK_PACKAGE_FILE_NAME}
      COMMAND ${GZIP} -9 --no-name
      OUTPUT_FILE ${package} COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.deb$")
    # Rebuilt by Debian's own tool from CPack's tree, with modes that do not
    # depend on the umask; dpkg-deb sorts the entries, owns them by root and
    # dates them by SOURCE_DATE_EPOCH.
    find_program(DPKG_DEB dpkg-deb)
    if(NOT DPKG_DEB)
      message(FATAL_ERROR "dpkg-deb not found: install dpkg")
    endif()
    find_program(CHMOD chmod REQUIRED)
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/deb-tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND ${DPKG_DEB} --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    # CPack lists the sums in the file system's order.
    file(STRINGS ${tree}/DEBIAN/md5sums sums)
    list(SORT sums)
    list(JOIN sums "\n" sums)
    file(WRITE ${tree}/DEBIAN/md5sums "${sums}\n")
    # The sources of the code linked into the program, as Debian's policy
    # asks of a static program.
    execute_process(COMMAND ${sbom} built-using ${linked} OUTPUT_VARIABLE built_using
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    file(READ ${tree}/DEBIAN/control control)
    string(REPLACE "\nDescription:" "\nBuilt-Using: ${built_using}\nDescription:" control "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")
    execute_process(COMMAND ${CHMOD} -R u+rwX,go=rX ${tree} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${DPKG_DEB} --root-owner-group --build ${tree} ${package}
      OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.rpm$")
    # rpmbuild made it reproducible already, as rpm_package.cmake tells it to.
  else()
    message(FATAL_ERROR "no way to normalize ${package}")
  endif()

  # The package's bytes are final: its SBOM goes beside the place that CPack
  # copies it to, with a checksum like CPack's.
  get_filename_component(name ${package} NAME)
  set(bom ${CPACK_PACKAGE_DIRECTORY}/${name}.cdx.json)
  execute_process(COMMAND ${sbom} cdx ${package} ${bom} --linked ${linked}
      --facts ${CPACK_PRIME_BINARY_DIR}/machine.json --name ${CPACK_PACKAGE_NAME}
      --program ${CPACK_PRIME_PROGRAM} --supplier ${CPACK_PACKAGE_CONTACT}
      --licence ${CPACK_PRIME_LICENSE} --epoch ${epoch}
    COMMAND_ERROR_IS_FATAL ANY)
  file(SHA256 ${bom} sum)
  file(WRITE ${bom}.sha256 "${sum}  ${name}.cdx.json\n")
endforeach()
