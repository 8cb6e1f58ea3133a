# Builds the Debian package of the finished build with cpack and reads it as
# dpkg does: its control fields, its files and what its files say.
# Under the strictest umask a packager may have, so that the package's modes
# are its own and not those of the machine that builds it.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND sh -c "umask 077 && exec \"$0\" \"$@\"" "${CPACK}" -G DEB
        --config "${BUILD_DIR}/CPackConfig.cmake" -B "${OUT}"
    RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack -G DEB failed (${result}):\n${log}")
endif()
file(GLOB packages "${OUT}/*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages, not one: ${packages}")
endif()

function(run output)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed (${result}): ${ARGN}\n${error}")
    endif()
    set(${output} "${text}" PARENT_SCOPE)
endfunction()

function(expect_line text regex what)
    if(NOT text MATCHES "(^|\n)${regex}(\n|$)")
        message(FATAL_ERROR "${what} has no line matching ${regex}:\n${text}")
    endif()
endfunction()

# The control fields: the dependencies come from the binary's libraries.
run(info dpkg-deb -I "${packages}")
run(architecture dpkg --print-architecture)
string(STRIP "${architecture}" architecture)
expect_line("${info}" " Package: flagmill" "the control file")
expect_line("${info}" " Version: ${RELEASE}" "the control file")
expect_line("${info}" " Architecture: ${architecture}" "the control file")
expect_line("${info}" " Maintainer: .+ <.+@.+>" "the control file")
string(REGEX MATCH "\n Depends: [^\n]*" depends "${info}")
foreach(dependency IN ITEMS libc6 libstdc\\+\\+6 libqt6core6 libqt6gui6 libqt6widgets6
        qt6-qpa-plugins)
    if(NOT depends MATCHES "[ ,]${dependency}( |,|$)")
        message(FATAL_ERROR "Depends lacks ${dependency}:${depends}")
    endif()
endforeach()
# The window's layout font and the Wayland platform plugin.
string(REGEX MATCH "\n Recommends: [^\n]*" recommends "${info}")
foreach(recommendation IN ITEMS qt6-wayland fonts-liberation2)
    if(NOT recommends MATCHES "[ ,]${recommendation}( |,|$)")
        message(FATAL_ERROR "Recommends lacks ${recommendation}:${recommends}")
    endif()
endforeach()

# The files: the program and its desktop integration, not the developer files.
run(listing dpkg-deb -c "${packages}")
set(expected
    ./usr/bin/flagmill
    ./usr/libexec/flagmill/flagmill-window
    ./usr/share/doc/flagmill/copyright
    ./usr/share/doc/flagmill/changelog.gz
    ./usr/share/applications/${APP_ID}.desktop
    ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    ./usr/share/metainfo/${APP_ID}.metainfo.xml
    ./usr/share/man/man1/flagmill.1.gz
    ./usr/share/flagmill/Nibwick.ini)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
    list(APPEND expected ./usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file IN LISTS expected)
    string(REPLACE "+" "\\+" pattern "${file}")
    string(REPLACE "." "\\." pattern "${pattern}")
    if(NOT listing MATCHES " ${pattern}\n")
        message(FATAL_ERROR "the package lacks ${file}:\n${listing}")
    endif()
endforeach()
foreach(pattern IN ITEMS "/include/" "\\.a\n" "/cmake/" "/plugins/")
    if(listing MATCHES "${pattern}")
        message(FATAL_ERROR "the package holds developer files (${pattern}):\n${listing}")
    endif()
endforeach()
if(listing MATCHES " ./usr/bin/flagmill\n" AND NOT listing MATCHES "-rwxr-xr-x [^\n]* ./usr/bin/flagmill\n")
    message(FATAL_ERROR "the program is not executable:\n${listing}")
endif()

# The installed files name /usr, where the package puts them, and nothing of
# the build machine.
set(tree "${OUT}/tree")
run(ignored dpkg-deb -x "${packages}" "${tree}")
file(READ "${tree}/usr/share/applications/${APP_ID}.desktop" entry)
expect_line("${entry}" "TryExec=/usr/bin/flagmill" "the menu entry")
expect_line("${entry}" "Exec=.*--definitions '/usr/share/flagmill/Nibwick.ini'.*" "the menu entry")
run(manual gzip -dc "${tree}/usr/share/man/man1/flagmill.1.gz")
if(NOT manual MATCHES "/usr/share/flagmill/Nibwick.ini")
    message(FATAL_ERROR "the manual page does not name /usr/share/flagmill/Nibwick.ini")
endif()
foreach(text IN ITEMS entry manual)
    foreach(place IN ITEMS "${OUT}" "${BUILD_DIR}")
        string(FIND "${${text}}" "${place}" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "the ${text} names ${place}")
        endif()
    endforeach()
endforeach()

# The licence and the changelog as Debian reads them: the copyright file
# quotes LICENSE whole, and the changelog has an entry for this version.
file(READ "${tree}/usr/share/doc/flagmill/copyright" copyright)
expect_line("${copyright}" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
    "the copyright file")
expect_line("${copyright}" "Copyright: [0-9]+ The Flagmill developers" "the copyright file")
expect_line("${copyright}" "License: Expat" "the copyright file")
run(changelog gzip -dc "${tree}/usr/share/doc/flagmill/changelog.gz")
string(REPLACE "." "\\." version_pattern "${RELEASE}")
expect_line("${changelog}" "flagmill \\(${version_pattern}\\) unstable; urgency=medium" "the changelog")

# lintian, as a packager runs it: no error, and no warning from Debian 12's
# lintian. It warns when it runs as root, so root runs it as nobody where
# setpriv can switch, on a copy of the package that nobody can read: the build
# may lie in a private directory (one made by mktemp -d, or under /root).
include("${CMAKE_CURRENT_LIST_DIR}/ToolCheck.cmake")
flagmill_require_tool(LINTIAN lintian)
flagmill_tool_version(held version_text "2.116.3" "${LINTIAN}" --version)
run(uid id -u)
string(STRIP "${uid}" uid)
set(as_user "")
set(linted "${packages}")
set(readable "${OUT}")
find_program(SETPRIV setpriv)
if(uid STREQUAL "0" AND SETPRIV)
    string(RANDOM LENGTH 12 token)
    set(readable "/tmp/flagmill-lintian-${token}")
    file(MAKE_DIRECTORY "${readable}")
    file(CHMOD "${readable}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
        GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    file(COPY "${packages}" DESTINATION "${readable}"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    get_filename_component(package_name "${packages}" NAME)
    set(linted "${readable}/${package_name}")
    set(as_user "${SETPRIV}" --reuid=65534 --regid=65534 --clear-groups --reset-env)
endif()
execute_process(COMMAND ${as_user} "${LINTIAN}" --display-level ">=warning" "${linted}"
    WORKING_DIRECTORY "${readable}" RESULT_VARIABLE result OUTPUT_VARIABLE report
    ERROR_VARIABLE report)
if(NOT readable STREQUAL OUT)
    file(REMOVE_RECURSE "${readable}")
endif()
if(NOT result EQUAL 0 AND NOT report MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian failed (${result}):\n${report}")
endif()
flagmill_judge_report(lintian "${version_text}" ${held} "${report}" "^E: " "^W: ")
