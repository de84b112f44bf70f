# SPDX-License-Identifier: MIT
# The .rpm: the program, with the manual page, the note and the licence where
# an RPM distribution keeps them. Its own files are in the component "rpm",
# which a plain cmake --install leaves out. Included after deb_package.cmake,
# whose manual page and description it shares.

# The machine's file names its RPM architecture, or none.
if(NOT PRIME_RPM_ARCH)
  return()
endif()

set(CPACK_RPM_PACKAGE_RELEASE 1)
set(rpm_out ${CMAKE_CURRENT_BINARY_DIR}/rpm)

# The changelog in rpm's form, from Debian's: each entry headed by its date,
# author and version-release, one "-" per item.
file(STRINGS ${debian_dir}/changelog lines)
set(changelog "")
set(items "")
foreach(line IN LISTS lines)
  if(line MATCHES "^prime \\(([^)]+)\\)")
    set(version ${CMAKE_MATCH_1})
  elseif(line MATCHES "^  \\* (.*)")
    string(APPEND items "- ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^    (.*)")
    string(APPEND items "  ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^ -- (.+)  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    string(APPEND changelog "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5} "
      "${CMAKE_MATCH_1} - ${version}-${CPACK_RPM_PACKAGE_RELEASE}\n${items}\n")
    set(items "")
  endif()
endforeach()
# rpm would expand a macro in the text.
string(REPLACE "%" "%%" changelog "${changelog}")
file(CONFIGURE OUTPUT ${rpm_out}/changelog CONTENT "${changelog}" @ONLY)

set(licence_dir ${CMAKE_INSTALL_DATADIR}/licenses/prime)
set(component COMPONENT rpm EXCLUDE_FROM_ALL)
install(FILES ${debian_out}/prime.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${component})
install(FILES ${rpm_out}/README DESTINATION ${CMAKE_INSTALL_DOCDIR} ${component})
install(FILES LICENSE DESTINATION ${licence_dir} ${component})

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_ARCHITECTURE ${PRIME_RPM_ARCH})
set(CPACK_RPM_PACKAGE_LICENSE MIT)
# rpmlint asks for a group; this is the one of rpm's own list that fits.
set(CPACK_RPM_PACKAGE_GROUP Applications/Text)
string(REGEX REPLACE " <.*" "" CPACK_RPM_PACKAGE_VENDOR "${CPACK_PACKAGE_CONTACT}")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_CHANGELOG_FILE ${rpm_out}/changelog)
# Installed under /usr only: CPack makes a relocatable .rpm if either says so.
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_PACKAGE_RELOCATABLE OFF)
# A static program requires nothing and provides no library.
set(CPACK_RPM_PACKAGE_AUTOREQPROV OFF)
# None of rpmbuild's scripts may rewrite the files: the program is stripped
# already. All are dated by the last commit instead, since rpm keeps the date
# of a file older than that, which is when it was checked out.
set(CPACK_RPM_SPEC_INSTALL_POST
  "test -z $SOURCE_DATE_EPOCH || find %{buildroot} -exec touch -d @$SOURCE_DATE_EPOCH {} +")
# Directories that the system owns.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
  /usr/share/man /usr/share/man/man1 /usr/share/licenses)
# Modes that do not depend on the umask; the program's own is set below.
set(CPACK_RPM_DEFAULT_FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(CPACK_RPM_DEFAULT_DIR_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_RPM_USER_FILELIST
  "%attr(755,root,root) /usr/${CMAKE_INSTALL_BINDIR}/prime"
  "%doc /usr/${CMAKE_INSTALL_DOCDIR}/README"
  "%license /usr/${licence_dir}/LICENSE")
# A payload that every rpm reads.
set(CPACK_RPM_COMPRESSION_TYPE gzip)
# The same bytes from the same files, whoever builds them, wherever and
# whenever.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${CPACK_PACKAGE_CONTACT}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define source_date_epoch_from_changelog 0
%define _build_id_links none")
