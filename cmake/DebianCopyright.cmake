# Writes the Debian copyright file (OUT) in the machine-readable format from
# the project's LICENSE (LICENSE), whose text it quotes whole.
# Usage: cmake -DLICENSE=... -DOUT=... -P DebianCopyright.cmake
file(READ "${LICENSE}" content)
string(REPLACE ";" "<semicolon>" content "${content}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)\n" ignored "${content}")
if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "${LICENSE} has no copyright line")
endif()
set(holder "${CMAKE_MATCH_1}")
string(FIND "${content}" "Permission is hereby granted" start)
if(start EQUAL -1)
    message(FATAL_ERROR "${LICENSE} is not the MIT licence")
endif()
string(SUBSTRING "${content}" ${start} -1 terms)
string(STRIP "${terms}" terms)
# The licence as a field's continuation lines: blank lines become " .".
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
set(text "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Flagmill

Files: *
Copyright: ${holder}
License: Expat

License: Expat
 ${terms}
")
string(REPLACE "<semicolon>" ";" text "${text}")
file(WRITE "${OUT}" "${text}")
