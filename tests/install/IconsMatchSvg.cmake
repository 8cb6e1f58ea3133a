# Renders the icon's PNG sizes afresh from its SVG, as scripts/render-icons.sh
# does, and compares them with the committed ones: a changed SVG needs the
# script run again.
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
