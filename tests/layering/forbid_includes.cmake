# Fails, naming each file and line, when a source under DIR includes a header
# whose path starts with FORBIDDEN:
#   cmake -DDIR=game/playfield -DFORBIDDEN=game/shooting/ -P forbid_includes.cmake
file(GLOB_RECURSE files "${DIR}/*.h" "${DIR}/*.cpp")
if(NOT files)
  message(FATAL_ERROR "no sources under ${DIR}")
endif()
set(found "")
foreach(f IN LISTS files)
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"${FORBIDDEN}")
  foreach(line IN LISTS lines)
    # Indented, so the message keeps each on one line whatever the path length.
    list(APPEND found "  ${f}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "${DIR} may not include ${FORBIDDEN}:\n${text}")
endif()
