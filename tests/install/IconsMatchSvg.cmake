# Renders the icon's PNG sizes afresh from its SVG, as scripts/render-icons.sh
# does, and compares them with the committed ones: a changed SVG needs the
# script run again. The committed ones are rsvg-convert 2.54.7's (Debian 12's);
# another version draws other pixels, so it skips.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/ToolCheck.cmake")
flagmill_require_tool(RSVG_CONVERT rsvg-convert)
flagmill_tool_version(held version_text "2.54.7" "${RSVG_CONVERT}" --version)
if(NOT held)
    message("${FLAGMILL_SKIP_MARK}${version_text} draws other pixels than rsvg-convert 2.54.7, "
        "which rendered the committed PNGs")
    return()
endif()
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${SOURCE_DIR}/scripts/render-icons.sh" "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "scripts/render-icons.sh failed: ${result}")
endif()
file(GLOB_RECURSE rendered RELATIVE "${OUT}" "${OUT}/*.png")
list(LENGTH rendered count)
if(count EQUAL 0)
    message(FATAL_ERROR "nothing rendered")
endif()
file(GLOB_RECURSE committed RELATIVE "${SOURCE_DIR}/data/icons/hicolor"
    "${SOURCE_DIR}/data/icons/hicolor/*.png")
list(SORT rendered)
list(SORT committed)
if(NOT rendered STREQUAL committed)
    message(FATAL_ERROR "the committed PNGs [${committed}] are not the rendered ones [${rendered}]")
endif()
foreach(file IN LISTS rendered)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
        "${OUT}/${file}" "${SOURCE_DIR}/data/icons/hicolor/${file}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "data/icons/hicolor/${file} is not the SVG's rendering: "
            "run scripts/render-icons.sh")
    endif()
endforeach()
