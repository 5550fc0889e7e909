# The test FloorLinkLists: the check of the link lists (cmake/FloorLinkLists.cmake) on the fixture tree
# link_lists/, configured once a case with the links the case adds. A wrong link stops the configure itself,
# before CMake's generate step (where a link that points up would meet the link check's cycle), with one
# line a link and no line for a link that points down; a tree whose links point down configures.
#   cmake -DFIXTURE=DIR -DWORK=DIR -DGENERATOR=NAME -DCXX_COMPILER=PATH -P FloorLinkListsTest.cmake

# link_lists_case(NAME [LINKS FROM>TO ...] [SETTINGS -DNAME=VALUE ...] [PRINTS LINE ...]): configures the
# fixture with LINKS added. With PRINTS, the configure stops and prints exactly those lines of the check;
# without, it configures.
function(link_lists_case name)
  cmake_parse_arguments(ARG "" "" "LINKS;SETTINGS;PRINTS" ${ARGN})
  list(JOIN ARG_LINKS "," links)
  file(REMOVE_RECURSE "${WORK}/${name}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${FIXTURE}" -B "${WORK}/${name}" -G "${GENERATOR}"
            "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DADDED_LINKS=${links}" ${ARG_SETTINGS}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  set(wrong "")
  if(ARG_PRINTS)
    if(result EQUAL 0 OR output MATCHES "-- Configuring done")
      string(APPEND wrong "\n  the configure did not stop")
    endif()
    foreach(line IN LISTS ARG_PRINTS)
      string(FIND "${output}" "\n${line}\n" at)
      if(at EQUAL -1)
        string(APPEND wrong "\n  it does not print: ${line}")
      endif()
    endforeach()
  elseif(NOT result EQUAL 0)
    string(APPEND wrong "\n  the configure failed")
  endif()
  string(REGEX MATCHALL "\nfloors: " printed "\n${output}")
  list(LENGTH printed printed_count)
  list(LENGTH ARG_PRINTS expected_count)
  if(NOT printed_count EQUAL expected_count)
    string(APPEND wrong "\n  it prints ${printed_count} lines of the check, not ${expected_count}")
  endif()
  if(wrong)
    message(SEND_ERROR "case ${name}:${wrong}\n-- its configure:\n${output}")
  else()
    message(STATUS "case ${name}: as expected")
  endif()
endfunction()

link_lists_case(sideways LINKS lobby>game_sam PRINTS
  "floors: lobby (Classes/2_lobby, floor screens) links game_sam (Classes/2_games/sam, floor screens): folders that share a floor never link each other")
link_lists_case(upward LINKS state>app PRINTS
  "floors: state (Classes/3_state, floor state) links app (Classes/1_app, floor application) above its own floor state: links point down")
link_lists_case(platform_through_a_tool LINKS startup>server_proto PRINTS
  "floors: startup (platform, floor platform) links schemas (Classes/ProtoMessages, floor schemas) through server_proto above its own floor platform: links point down")
link_lists_case(every_wrong_link LINKS lobby>game_sam state>app PRINTS
  "floors: lobby (Classes/2_lobby, floor screens) links game_sam (Classes/2_games/sam, floor screens): folders that share a floor never link each other"
  "floors: state (Classes/3_state, floor state) links app (Classes/1_app, floor application) above its own floor state: links point down")
link_lists_case(outside_every_folder SETTINGS -DUNLISTED_LIBRARY=ON PRINTS
  "floors: unlisted (Classes) stands in no folder of Classes/floors.txt")
# Down only: the platform's libraries link each other (one folder), a floor links a tool that uses the floors
# below it.
link_lists_case(down_only LINKS lobby>server_proto)
