# popfall_glob(VAR dir [EXCLUDE prefix...]): every .cpp under dir, picked up
# again when files are added, so a new source file needs no CMake edit.
function(popfall_glob var dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  foreach(prefix IN LISTS ARG_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${prefix}")
  endforeach()
  set(${var} ${found} PARENT_SCOPE)
endfunction()
