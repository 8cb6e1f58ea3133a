# Formats the installed manual page as man does and fails on any warning of
# the formatter (unknown macros or characters, bad escapes, missing
# arguments). Lines it cannot break well are left alone: how long they are
# depends on the installed paths the page names.
execute_process(COMMAND gzip -dc "${PAGE}" COMMAND groff -man -ww -Wbreak -z -Tutf8
    RESULTS_VARIABLE results ERROR_VARIABLE warnings)
if(NOT results STREQUAL "0;0" OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff (${results}): ${warnings}")
endif()
