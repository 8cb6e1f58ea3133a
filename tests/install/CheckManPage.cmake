# Formats the installed manual page as man does and fails on any warning of
# the formatter (unknown macros or characters, bad escapes, missing
# arguments) from Debian 12's groff; another groff's warnings are printed.
# Lines it cannot break well are left alone: how long they are depends on the
# installed paths the page names.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/ToolCheck.cmake")
flagmill_require_tool(GROFF groff)
flagmill_tool_version(held version_text "1.22.4" "${GROFF}" --version)
execute_process(COMMAND gzip -dc "${PAGE}" COMMAND "${GROFF}" -man -ww -Wbreak -z -Tutf8
    RESULTS_VARIABLE results ERROR_VARIABLE warnings)
if(NOT results STREQUAL "0;0" AND warnings STREQUAL "")
    message(FATAL_ERROR "gzip | groff failed (${results})")
endif()
# groff writes "file:line: error: ..." for what it cannot format at all.
flagmill_judge_report(groff "${version_text}" ${held} "${warnings}" ": (error|fatal)" ".")
