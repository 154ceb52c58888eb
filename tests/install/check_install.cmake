# cmake -DBUILD_DIR=... -DSTAGE=... -DDESKTOP_FILE_VALIDATE=... -DAPPSTREAMCLI=...
#       -P check_install.cmake

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
    endif()
    message(STATUS "${ARGN}\n${out}")
endfunction()

file(REMOVE_RECURSE ${STAGE})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE})

set(app dk.korvatin.Korvatin)
set(desktop ${STAGE}/share/applications/${app}.desktop)
set(metainfo ${STAGE}/share/metainfo/${app}.metainfo.xml)
set(expected bin/korvatin share/applications/${app}.desktop share/metainfo/${app}.metainfo.xml
    share/man/man1/korvatin.1.gz share/doc/korvatin/copyright
    share/doc/korvatin/changelog.Debian.gz share/lintian/overrides/korvatin)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/korvatin.png)
endforeach()

file(GLOB_RECURSE installed RELATIVE ${STAGE} ${STAGE}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed files differ\n  expected: ${expected}\n  installed: ${installed}")
endif()

# The entry starts the installed program by name and shows the installed icon.
file(STRINGS ${desktop} exec REGEX "^Exec=")
file(STRINGS ${desktop} icon REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=korvatin" OR NOT icon STREQUAL "Icon=korvatin")
    message(FATAL_ERROR "desktop entry does not start korvatin with its icon: ${exec} ${icon}")
endif()

# The icon theme finds each picture by its folder, so the size must match it.
foreach(size 16 22 24 32 48 64 128 256)
    file(READ ${STAGE}/share/icons/hicolor/${size}x${size}/apps/korvatin.png header
        OFFSET 16 LIMIT 8 HEX)
    math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" side "${side}")
    string(LENGTH "${side}" digits)
    math(EXPR pad "8 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    if(NOT header STREQUAL "${zeros}${side}${zeros}${side}")
        message(FATAL_ERROR "the ${size}x${size} icon is not ${size} by ${size}: ${header}")
    endif()
endforeach()

# desktop-file-validate prints warnings but passes them; we want none.
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE rc
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${desktop}:\n${out}")
endif()
run(${APPSTREAMCLI} validate --no-net ${metainfo})
