# SPDX-License-Identifier: MIT
# Rewrites each package that CPack made so that its bytes depend on the files
# alone. CPack lists the entries in the order the file system gives them,
# which differs from one file system to the next, and gives the .deb's
# folders the modes of the umask; here the entries are sorted by name, owned
# by root and dated by SOURCE_DATE_EPOCH. Run by CPack after it makes a
# package and before it writes the checksum.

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
  # Without a date there is nothing to normalize to; that has been warned of.
  return()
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
    execute_process(COMMAND ${CHMOD} -R u+rwX,go=rX ${tree} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${DPKG_DEB} --root-owner-group --build ${tree} ${package}
      OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.rpm$")
    # rpmbuild made it reproducible already, as rpm_package.cmake tells it to.
  else()
    message(FATAL_ERROR "no way to normalize ${package}")
  endif()
endforeach()
