# Validates the installed metainfo (MODE validate, TARGET the file) or the
# installed tree (MODE validate-tree, TARGET the prefix) as software centres
# read them: no error, and no warning from Debian 12's appstreamcli.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/ToolCheck.cmake")
flagmill_require_tool(APPSTREAMCLI appstreamcli)
flagmill_tool_version(held version_text "0.16.1" "${APPSTREAMCLI}" --version)
execute_process(COMMAND "${APPSTREAMCLI}" ${MODE} --no-net "${TARGET}"
    RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT result EQUAL 0 AND NOT report MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "appstreamcli ${MODE} failed (${result}):\n${report}")
endif()
flagmill_judge_report(appstreamcli "${version_text}" ${held} "${report}" "^E: " "^W: ")
