# The lobby's enciphered string table: tools/raw_strings writes raw_string_table.cpp from
# tools/raw_strings/raw_strings.txt with the build tree's string key (TOLVAREK_STRING_KEY).
if(TARGET raw_string_gen)
  set(raw_string_table "${CMAKE_CURRENT_BINARY_DIR}/generated/lobby/raw_string_table.cpp")
  set(raw_string_source "${CMAKE_SOURCE_DIR}/tools/raw_strings/raw_strings.txt")
  add_custom_command(
    OUTPUT "${raw_string_table}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/generated/lobby"
    COMMAND raw_string_gen "${raw_string_source}" "${TOLVAREK_STRING_KEY}" "${raw_string_table}"
    DEPENDS "${raw_string_source}" raw_string_gen
    COMMENT "Enciphering the lobby's string table"
    VERBATIM)
  target_sources(lobby PRIVATE "${raw_string_table}")
endif()
