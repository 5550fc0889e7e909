# The link check of the floors (Classes/floors.txt): a library of a floor may call only what its own floor
# and the floors below define. Static libraries do not show an upward call by themselves (it resolves in a
# program that links the higher floor too), so each library of Classes/ and platform/ gets a shared object,
# <library>_links, made of all its objects and linked with --no-undefined against only what the library
# links (the floors below it, the platform's and the system's libraries). A call that points up is then an
# undefined symbol, and that link fails the build. A shared library of a floor is linked so itself. What a
# library links is held to floors.txt before that, at configure time (FloorLinkLists.cmake): a list that
# named a library of a floor above would let the upward call link.
#
# On wherever GCC builds (the default and the AddressSanitizer presets: GCC's sanitizer runtimes are shared
# libraries that a shared object links). Off with clang's sanitizers (the fuzz build), whose runtimes only
# an executable carries, and in a preset that builds one label's tests only (the ThreadSanitizer preset).
if(TOLVAREK_ONLY_LABEL OR (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND CMAKE_CXX_FLAGS MATCHES "-fsanitize"))
  set(floor_link_check_default OFF)
else()
  set(floor_link_check_default ON)
endif()
option(TOLVAREK_FLOOR_LINK_CHECK "Fail the build on a call from a floor's library to a floor above it"
       ${floor_link_check_default})

set(FLOOR_LINK_CHECK_SOURCE "${CMAKE_BINARY_DIR}/floor_link_check.cpp")
if(TOLVAREK_FLOOR_LINK_CHECK AND NOT EXISTS "${FLOOR_LINK_CHECK_SOURCE}")
  file(WRITE "${FLOOR_LINK_CHECK_SOURCE}" "// The link check's shared objects are made of their library's objects alone.\n")
endif()

# floor_link_check(LIBRARY): the link check of one library of a floor.
function(floor_link_check library)
  if(NOT TOLVAREK_FLOOR_LINK_CHECK)
    return()
  endif()
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    target_link_options(${library} PRIVATE -Wl,--no-undefined)
  elseif(type STREQUAL "STATIC_LIBRARY")
    add_library(${library}_links SHARED "${FLOOR_LINK_CHECK_SOURCE}")
    target_link_libraries(${library}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    target_link_options(${library}_links PRIVATE -Wl,--no-undefined)
    set_target_properties(${library}_links PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/floor_links"
                                                      FLOOR_LINK_CHECK_OF ${library})
  endif()
endfunction()
