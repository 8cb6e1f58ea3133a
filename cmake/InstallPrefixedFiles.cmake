# Run by `cmake --install` and cpack, once the prefix is settled: writes the
# files that name installed paths (the menu entry names the binary and the
# installed definitions, the manual page the latter) and installs them.
# Expects SOURCE_DIR, WORK_DIR, BINDIR, DATADIR, MANDIR, APP_ID and RELEASE.
foreach(dir IN ITEMS BINDIR DATADIR)
    if(IS_ABSOLUTE "${${dir}}")
        set(full_${dir} "${${dir}}")
    else()
        set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
    endif()
endforeach()
set(FLAGMILL_BINARY "${full_BINDIR}/flagmill")
set(FLAGMILL_DATA_DIR "${full_DATADIR}/flagmill")
set(FLAGMILL_RELEASE "${RELEASE}")

# One directory per destination, so that installs into different places can
# run side by side.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(out "${WORK_DIR}/${destination}")
configure_file("${SOURCE_DIR}/${APP_ID}.desktop.in" "${out}/${APP_ID}.desktop" @ONLY)
configure_file("${SOURCE_DIR}/flagmill.1.in" "${out}/flagmill.1" @ONLY)
# Compressed as Debian's policy and man-db want it; -n keeps the output
# free of the time stamp.
execute_process(COMMAND gzip -9nc "${out}/flagmill.1" OUTPUT_FILE "${out}/flagmill.1.gz"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip failed: ${result}")
endif()

file(INSTALL DESTINATION "${full_DATADIR}/applications" TYPE FILE FILES "${out}/${APP_ID}.desktop")
if(IS_ABSOLUTE "${MANDIR}")
    set(man1 "${MANDIR}/man1")
else()
    set(man1 "${CMAKE_INSTALL_PREFIX}/${MANDIR}/man1")
endif()
file(INSTALL DESTINATION "${man1}" TYPE FILE FILES "${out}/flagmill.1.gz")
