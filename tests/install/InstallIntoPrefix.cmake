# Installs the finished build into a fresh PREFIX and checks that every file a
# user or another project relies on is there, and that the installed package
# points into the prefix alone.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    "${INCLUDEDIR}/ZelBinHexEdit/numedit/ZelBinHexEdit.h"
    "${INCLUDEDIR}/ZelBinHexEdit/numedit/NumText.h"
    "${INCLUDEDIR}/ZelBinHexEdit/toolkit/Beep.h"
    "${LIBDIR}/libflagmill_numedit.a"
    "${LIBDIR}/libflagmill_numtext.a"
    "${LIBDIR}/libflagmill_toolkit.a"
    "${LIBDIR}/cmake/ZelBinHexEdit/ZelBinHexEditConfig.cmake"
    "${LIBDIR}/cmake/ZelBinHexEdit/ZelBinHexEditConfigVersion.cmake"
    "${LIBDIR}/cmake/ZelBinHexEdit/ZelBinHexEditTargets.cmake"
)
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
