# The CJK faces the text engine uses, cut down at build time to the characters
# of the string table (hb-subset from libharfbuzz-bin). A whole collection
# costs about 8 MiB of mapped font per face in use; a cut face a few hundred
# KB, which keeps a Japanese, Korean or Chinese run in its memory budget.
# Without hb-subset or the collections the engine opens the collections.
set(POPFALL_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
target_compile_definitions(engine_text PRIVATE POPFALL_BUILD_FONTS="${POPFALL_FONT_DIR}")

find_program(HB_SUBSET hb-subset)
find_program(PYTHON3 python3)
find_file(NOTO_CJK_REGULAR NotoSansCJK-Regular.ttc PATHS /usr/share/fonts/opentype/noto NO_DEFAULT_PATH)
find_file(NOTO_CJK_BOLD NotoSansCJK-Bold.ttc PATHS /usr/share/fonts/opentype/noto NO_DEFAULT_PATH)
if(NOT HB_SUBSET OR NOT PYTHON3 OR NOT NOTO_CJK_REGULAR OR NOT NOTO_CJK_BOLD)
  message(WARNING "hb-subset, python3 or the Noto CJK collections not found: CJK text maps the whole collections")
  return()
endif()

# Face order inside the collections: JP, KR, SC, TC.
set(cjk_specs "")
set(cjk_outputs "")
foreach(weight Regular Bold)
  string(TOUPPER "${weight}" upper)
  set(index 0)
  foreach(form JP KR SC TC)
    set(name "NotoSansCJK${form}-${weight}.subset.otf")
    list(APPEND cjk_specs "${NOTO_CJK_${upper}}:${index}:${name}")
    list(APPEND cjk_outputs "${POPFALL_FONT_DIR}/${name}")
    math(EXPR index "${index} + 1")
  endforeach()
endforeach()
set(string_table "${CMAKE_SOURCE_DIR}/resources/CSVs/Loc_Strings.csv")
add_custom_command(OUTPUT ${cjk_outputs}
  COMMAND "${PYTHON3}" "${CMAKE_SOURCE_DIR}/cmake/subset_cjk_fonts.py" "${HB_SUBSET}" "${string_table}"
          "${POPFALL_FONT_DIR}" ${cjk_specs}
  DEPENDS "${string_table}" "${CMAKE_SOURCE_DIR}/cmake/subset_cjk_fonts.py"
  COMMENT "Cutting the CJK fonts down to the string table's characters")
add_custom_target(cjk_fonts ALL DEPENDS ${cjk_outputs})
add_dependencies(engine_text cjk_fonts)
# An installed game finds them under its resources' Fonts/.
install(FILES ${cjk_outputs} DESTINATION share/popfall/resources/Fonts)
