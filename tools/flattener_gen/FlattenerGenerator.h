#pragma once

#include <string>
#include <vector>

#include <google/protobuf/compiler/code_generator.h>

// protoc plugin: writes, for every schema file, "7_wire/<schema>.serializers.h" and ".cpp" with one
// <Message>Serializer class per message, and "7_wire/serializers.h" including them all.
// Parameter: "departures=<path of the departures table>".
class FlattenerGenerator : public google::protobuf::compiler::CodeGenerator {
public:
    bool Generate(const google::protobuf::FileDescriptor* file, const std::string& parameter,
                  google::protobuf::compiler::GeneratorContext* context, std::string* error) const override;

    bool GenerateAll(const std::vector<const google::protobuf::FileDescriptor*>& files,
                     const std::string& parameter, google::protobuf::compiler::GeneratorContext* context,
                     std::string* error) const override;
};
