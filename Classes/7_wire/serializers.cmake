# The message flatteners (<Message>Serializer) are generated from the schemas by tools/flattener_gen.
# Sets SERIALIZER_SOURCES and SERIALIZER_INCLUDE_DIR for the wire floor's library; both stay empty until the
# schemas and the generator are part of the build.
set(SERIALIZER_SOURCES "")
set(SERIALIZER_INCLUDE_DIR "")
file(GLOB serializer_schemas CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ProtoMessages/*.proto")
if(serializer_schemas AND TARGET flattener_gen AND TARGET proto_messages)
  set(SERIALIZER_INCLUDE_DIR "${CMAKE_CURRENT_BINARY_DIR}/serializers")
  set(serializer_departures "${CMAKE_SOURCE_DIR}/tools/flattener_gen/departures.txt")
  set(serializer_names "")
  set(serializer_headers "${SERIALIZER_INCLUDE_DIR}/7_wire/serializers.h")
  foreach(schema IN LISTS serializer_schemas)
    get_filename_component(schema_name "${schema}" NAME)
    string(REGEX REPLACE "\\.proto$" "" schema_stem "${schema_name}")
    list(APPEND serializer_names "${schema_name}")
    list(APPEND SERIALIZER_SOURCES "${SERIALIZER_INCLUDE_DIR}/7_wire/${schema_stem}.serializers.cpp")
    list(APPEND serializer_headers "${SERIALIZER_INCLUDE_DIR}/7_wire/${schema_stem}.serializers.h")
  endforeach()
  add_custom_command(
    OUTPUT ${SERIALIZER_SOURCES} ${serializer_headers}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${SERIALIZER_INCLUDE_DIR}/7_wire"
    COMMAND protobuf::protoc "--proto_path=${CMAKE_CURRENT_SOURCE_DIR}/ProtoMessages"
            "--plugin=protoc-gen-flattener=$<TARGET_FILE:flattener_gen>"
            "--flattener_out=departures=${serializer_departures}:${SERIALIZER_INCLUDE_DIR}" ${serializer_names}
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/ProtoMessages"
    DEPENDS ${serializer_schemas} ${serializer_departures} flattener_gen protobuf::protoc
    COMMENT "Generating the message flatteners"
    VERBATIM)
endif()
