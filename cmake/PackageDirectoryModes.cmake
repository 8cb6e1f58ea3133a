# Run by CPack on the staged package (CPACK_PRE_BUILD_SCRIPTS): gives every
# directory of it mode 0755. The install makes directories under the umask of
# whoever packages, so under umask 077 they would be 0700 and the installed
# files out of reach of every user but root.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path IN LISTS staged)
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        file(CHMOD "${path}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
            GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
