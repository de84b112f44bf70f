# SPDX-FileCopyrightText: 2026 The prime authors
# SPDX-License-Identifier: MIT
# Makes DIR a sysroot of the newest Debian packages of the C library, the
# kernel's headers and GCC's runtime for the Debian architecture ARCH, as the
# host's apt sources offer them today: what a static C++ program needs, no
# more. apt keeps its lists and downloads in DIR.apt, apart from the host's,
# so that neither root nor a foreign architecture added to the host is
# needed; DIR.apt is removed at the end.
#
#   cmake -DARCH=arm64 -DDIR=build/linux-aarch64/sysroot [-DLIBC_SUITE=bookworm-security] \
#     -P cmake/debian_sysroot.cmake
#
# LIBC_SUITE, the suite that the machine's facts name, is where the C
# library must come from: its newest there, or a failure.
#
# DIR/manifest.tsv names each file unpacked, with its package's facts, in
# the form that tools/sbom reads (see there). It is written last: a DIR that
# has it is whole.
cmake_minimum_required(VERSION 3.25)

# Debian 12's GCC is GCC 12. libc6 makes /lib/TRIPLE, without which clang
# takes another multiarch folder for some triples (mips64el).
set(packages libc6-dev libc6 linux-libc-dev libgcc-12-dev libstdc++-12-dev)

if(NOT ARCH OR NOT DIR)
  message(FATAL_ERROR "usage: cmake -DARCH=<Debian architecture> -DDIR=<folder> -P debian_sysroot.cmake")
endif()
get_filename_component(DIR ${DIR} ABSOLUTE)
set(work ${DIR}.apt)
file(REMOVE_RECURSE ${DIR} ${work})
file(MAKE_DIRECTORY ${work}/lists/partial ${work}/archives/partial ${work}/debs ${DIR})

find_program(APT_GET apt-get)
find_program(DPKG_DEB dpkg-deb)
find_program(TAR tar)
if(NOT APT_GET OR NOT DPKG_DEB OR NOT TAR)
  message(FATAL_ERROR "a sysroot of Debian packages needs apt-get, dpkg-deb and tar")
endif()
# The host's sources, keys and settings, with lists of ARCH alone and no
# package taken as installed.
set(apt ${APT_GET} -q -o Dir::State=${work} -o Dir::State::Lists=${work}/lists
  -o Dir::State::status=/dev/null -o Dir::Cache=${work} -o Dir::Cache::archives=${work}/archives
  -o APT::Architecture=${ARCH} -o APT::Architectures=${ARCH} -o Acquire::Languages=none)
# Runs a command, or a pipe of them, and fails saying what it was for; what
# the last one printed is left in output.
function(run what)
  execute_process(COMMAND ${ARGN} RESULTS_VARIABLE results OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  list(REMOVE_ITEM results 0)
  if(results)
    message(FATAL_ERROR "${what} failed (${results}):\n${output}${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()
# Any list that cannot be fetched fails here, with its reason.
run("apt-get update for ${ARCH}" ${apt} update --error-on=any)
set(wanted ${packages})
if(LIBC_SUITE)
  list(TRANSFORM wanted APPEND /${LIBC_SUITE} REGEX "^libc6")
endif()
list(JOIN wanted " " names)
run("apt-get download ${names} for ${ARCH}"
  ${CMAKE_COMMAND} -E chdir ${work}/debs ${apt} download ${wanted})

# The distribution in a package URL's form (debian-12).
foreach(field ID VERSION_ID)
  file(STRINGS /etc/os-release value REGEX "^${field}=")
  string(REGEX REPLACE "^${field}=\"?([^\"]*)\"?$" "\\1" ${field} "${value}")
endforeach()
set(distro ${ID}-${VERSION_ID})

set(tab "\t")
set(manifest "path${tab}package${tab}architecture${tab}version${tab}source${tab}source-version${tab}maintainer${tab}distro\n")
foreach(package IN LISTS packages)
  file(GLOB deb ${work}/debs/${package}_*_${ARCH}.deb)
  list(LENGTH deb count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "apt-get download left ${count} files for ${package}:${ARCH}")
  endif()
  run("reading ${deb}" ${DPKG_DEB}
    "--showformat=\${Package}\t\${Architecture}\t\${Version}\t\${source:Package}\t\${source:Version}\t\${Maintainer}"
    --show ${deb})
  set(facts "${output}")
  run("unpacking ${deb}" ${DPKG_DEB} --extract ${deb} ${DIR})
  # The files as the package names them, relative to DIR, directories left out.
  run("listing ${deb}" ${DPKG_DEB} --fsys-tarfile ${deb} COMMAND ${TAR} -t)
  string(REPLACE "\n" ";" paths "${output}")
  list(FILTER paths EXCLUDE REGEX "/$|^$")
  list(TRANSFORM paths REPLACE "^\\./" "")
  foreach(path IN LISTS paths)
    string(APPEND manifest "${path}${tab}${facts}${tab}${distro}\n")
  endforeach()
endforeach()
file(REMOVE_RECURSE ${work})
file(WRITE ${DIR}/manifest.tsv "${manifest}")
