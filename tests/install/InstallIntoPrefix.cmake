cmake_minimum_required(VERSION 3.25)
# Installs the finished build into a fresh PREFIX and checks that every file a
# user or another project relies on is there, and that the installed package
# points into the prefix alone.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(entry "${DATADIR}/applications/${APP_ID}.desktop")
set(library "${DATADIR}/flagmill/Nibwick.ini")
set(expected
    "${BINDIR}/flagmill"
    "${LIBEXECDIR}/flagmill/flagmill-window"
    "${entry}"
    "${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg"
    "${DATADIR}/metainfo/${APP_ID}.metainfo.xml"
    "${MANDIR}/man1/flagmill.1.gz"
    "${library}"
    "${INCLUDEDIR}/ZelBinHexEdit/numedit/ZelBinHexEdit.h"
    "${INCLUDEDIR}/ZelBinHexEdit/numtext/NumText.h"
    "${INCLUDEDIR}/ZelBinHexEdit/toolkit/Beep.h"
    "${LIBDIR}/libflagmill_numedit.a"
    "${LIBDIR}/libflagmill_numtext.a"
    "${LIBDIR}/libflagmill_toolkit.a"
    "${LIBDIR}/cmake/ZelBinHexEdit/ZelBinHexEditConfig.cmake"
    "${LIBDIR}/cmake/ZelBinHexEdit/ZelBinHexEditConfigVersion.cmake"
    "${LIBDIR}/cmake/ZelBinHexEdit/ZelBinHexEditTargets.cmake"
    "${LIBDIR}/cmake/ZelBinHexEdit/LICENSE"
    "${DATADIR}/doc/flagmill/copyright"
    "${DATADIR}/doc/flagmill/changelog.gz"
)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
    list(APPEND expected "${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
endforeach()
set(missing "")
foreach(file IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${file}")
        list(APPEND missing "${file}")
    endif()
endforeach()
if(NOT EXISTS "${PLUGIN_FILE}")
    list(APPEND missing "${PLUGIN_FILE}")
endif()
if(missing)
    message(FATAL_ERROR "missing after install: ${missing}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
    "${SOURCE_DIR}/LICENSE" "${PREFIX}/${LIBDIR}/cmake/ZelBinHexEdit/LICENSE" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the number field's package does not carry the licence")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
    "${SOURCE_DIR}/examples/Nibwick.ini" "${PREFIX}/${library}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${library} is not the example definitions file")
endif()

# A package that still named the source or build tree would work here and
# break on every other machine.
file(GLOB package_files "${PREFIX}/${LIBDIR}/cmake/ZelBinHexEdit/*.cmake")
foreach(file IN LISTS package_files)
    file(READ "${file}" text)
    foreach(tree IN ITEMS "${SOURCE_DIR}" "${BUILD_DIR}")
        string(FIND "${text}" "${tree}" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "${file} names ${tree}")
        endif()
    endforeach()
endforeach()

# The command users type loads no toolkit; the window's program does.
find_program(readelf readelf REQUIRED)
execute_process(COMMAND "${readelf}" --dynamic "${PREFIX}/${BINDIR}/flagmill"
    OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR dynamic MATCHES "libQt|libX|libxcb|libGL|libfontconfig|libdbus")
    message(FATAL_ERROR "${BINDIR}/flagmill needs a toolkit or display library:\n${dynamic}")
endif()

# The installed command finds the installed window's program: the window
# still runs when the time is up, where a missing program ends it at once.
execute_process(COMMAND "${PREFIX}/${BINDIR}/flagmill" -platform offscreen
        -d "${PREFIX}/${library}"
    TIMEOUT 3 RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the installed window did not stay open (${result}): ${output}")
endif()

# The desktop entry as menus read it: no error, and no word at all from
# Debian 12's desktop-file-validate, whose successors add hints.
include("${CMAKE_CURRENT_LIST_DIR}/ToolCheck.cmake")
flagmill_require_tool(validate desktop-file-validate)
find_program(dpkg_query dpkg-query)
set(held FALSE)
set(version_text "desktop-file-validate of unknown version")
if(dpkg_query)
    flagmill_tool_version(held version_text "0.26" "${dpkg_query}" -W
        "-f=desktop-file-utils \${Version}\n" desktop-file-utils)
endif()
execute_process(COMMAND "${validate}" "${PREFIX}/${entry}" RESULT_VARIABLE result
    OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT result EQUAL 0 AND NOT report MATCHES "error: ")
    message(FATAL_ERROR "desktop-file-validate failed (${result}): ${report}")
endif()
flagmill_judge_report(desktop-file-validate "${version_text}" ${held} "${report}" "error: " ".")
file(READ "${PREFIX}/${entry}" entry_text)
foreach(line IN ITEMS "Name=Flagmill" "Icon=${APP_ID}" "Categories=Development;"
        "StartupWMClass=flagmill"
        "TryExec=${PREFIX}/${BINDIR}/flagmill")
    string(FIND "${entry_text}" "\n${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${entry} lacks the line ${line}")
    endif()
endforeach()

# Launched as a menu launches it, from another directory, the entry's command
# runs in the home directory, and names the installed definitions file when
# the home directory has none. A copy of the entry runs a stand-in that writes
# down its working directory and arguments instead of the program.
flagmill_require_tool(gio gio)
file(REMOVE_RECURSE "${LAUNCH_DIR}")
file(MAKE_DIRECTORY "${LAUNCH_DIR}/home" "${LAUNCH_DIR}/elsewhere")
set(stand_in "${LAUNCH_DIR}/report working directory")
set(report "${LAUNCH_DIR}/started")
file(WRITE "${stand_in}"
    "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '${report}.part' && mv '${report}.part' '${report}'\n")
file(CHMOD "${stand_in}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
string(REPLACE "${PREFIX}/${BINDIR}/flagmill" "${stand_in}" probe_text "${entry_text}")
file(WRITE "${LAUNCH_DIR}/probe.desktop" "${probe_text}")

function(launch_expecting)
    file(REMOVE "${report}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "HOME=${LAUNCH_DIR}/home"
            "${gio}" launch "${LAUNCH_DIR}/probe.desktop"
        WORKING_DIRECTORY "${LAUNCH_DIR}/elsewhere" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "gio launch failed: ${result}")
    endif()
    # The launcher returns once the command is started; wait for its report.
    foreach(attempt RANGE 600)
        if(EXISTS "${report}")
            break()
        endif()
        execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 0.1)
    endforeach()
    if(NOT EXISTS "${report}")
        message(FATAL_ERROR "the entry's command did not run")
    endif()
    file(STRINGS "${report}" started)
    set(wanted "${LAUNCH_DIR}/home" ${ARGN})
    if(NOT started STREQUAL wanted)
        message(FATAL_ERROR "the entry's command ran as [${started}], "
            "not in the home directory with [${ARGN}]")
    endif()
endfunction()

launch_expecting(--definitions "${PREFIX}/${library}")
file(WRITE "${LAUNCH_DIR}/home/Nibwick.ini" "[CodeBases]\n")
launch_expecting()
