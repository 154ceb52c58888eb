# cmake -DBUILD_DIR=... -DOUT=... -DCPACK=... -DLINTIAN=... -DDPKG_DEB=... -DGZIP=...
#       -P check_package.cmake

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
    endif()
    message(STATUS "${ARGN}\n${out}")
endfunction()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# Every install rule of the package is in the packaging folder. Installing
# that folder alone spares the top folder's preinstall step, which walks the
# whole build and its tests for nothing after the build has run.
run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
    -D "CPACK_INSTALL_CMAKE_PROJECTS=${BUILD_DIR}/packaging\;Korvatin\;ALL\;/")
file(GLOB deb ${OUT}/*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package in ${OUT}, found: ${deb}")
endif()

# Warnings fail as well as errors; those we accept are overridden in the
# package itself (packaging/korvatin.lintian-overrides), with the reason.
run(${LINTIAN} --fail-on error,warning ${deb})

# lintian does not hold the changelog to the package's version, so a new
# version without its entry would pass it.
execute_process(COMMAND ${DPKG_DEB} --field ${deb} Package Version
    OUTPUT_VARIABLE fields OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "Package: ([^\n]*)\nVersion: (.*)" "\\1 (\\2)" entry "${fields}")
run(${DPKG_DEB} --extract ${deb} ${OUT}/root)
execute_process(COMMAND ${GZIP} -dc ${OUT}/root/usr/share/doc/korvatin/changelog.Debian.gz
    OUTPUT_VARIABLE changelog)
string(FIND "${changelog}" "${entry} " at)
if(NOT at EQUAL 0)
    message(FATAL_ERROR "the newest changelog entry is not \"${entry}\":\n${changelog}")
endif()
