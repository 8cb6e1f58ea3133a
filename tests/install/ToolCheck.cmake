# The tools the install tests run, and how their reports are judged.
#
# A missing tool skips the test that needs it, saying so: each such test has
# SKIP_REGULAR_EXPRESSION "flagmill-skip: ". Tools change what they warn about
# from one version to the next, so the project's files are held to no warning
# by the version Debian 12 ships (scripts/install-deps.sh installs it) and to
# no error by every version; another version's warnings are printed.
# The scripts that include this one require CMake 3.25, whose find_program
# takes only files that may be run.

set(FLAGMILL_SKIP_MARK "flagmill-skip: ")

# Finds tool into var, or ends the calling script as skipped.
macro(flagmill_require_tool var tool)
    find_program(${var} ${tool})
    if(NOT ${var})
        message("${FLAGMILL_SKIP_MARK}${tool} is not installed (scripts/install-deps.sh installs it)")
        return()
    endif()
endmacro()

# Sets held to TRUE when the output of `program args...` names version, and
# version_text to the first line of that output.
function(flagmill_tool_version held version_text version program)
    execute_process(COMMAND "${program}" ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(FIND "${out}" "\n" end)
    string(SUBSTRING "${out}" 0 ${end} first)
    set(${version_text} "${first}" PARENT_SCOPE)
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${version}")
    if(first MATCHES "(^|[^0-9.])${pattern}([^0-9]|$)")
        set(${held} TRUE PARENT_SCOPE)
    else()
        set(${held} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Fails when report has a line matching error_regex, or, when held, a line
# matching warning_regex; else prints the warnings of another version.
function(flagmill_judge_report tool version_text held report error_regex warning_regex)
    set(errors "")
    set(warnings "")
    # A ";" would split a line in two list items.
    string(REPLACE ";" "," flat "${report}")
    string(REPLACE "\n" ";" lines "${flat}")
    foreach(line IN LISTS lines)
        if(line MATCHES "${error_regex}")
            string(APPEND errors "${line}\n")
        elseif(line MATCHES "${warning_regex}")
            string(APPEND warnings "${line}\n")
        endif()
    endforeach()
    if(NOT errors STREQUAL "")
        message(FATAL_ERROR "${tool} reports errors:\n${errors}\n${report}")
    endif()
    if(NOT warnings STREQUAL "")
        if(held)
            message(FATAL_ERROR "${tool} reports warnings:\n${warnings}\n${report}")
        endif()
        message("${tool} (${version_text}, not the version the files are held to) warns; "
            "reported, not failed:\n${warnings}")
    endif()
endfunction()
