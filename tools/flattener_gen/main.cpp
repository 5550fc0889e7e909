/*
 * Passes protoc's plugin request to FlattenerGenerator and returns PluginMain's exit status.
 */
#include <google/protobuf/compiler/plugin.h>

#include "FlattenerGenerator.h"

int main(int argc, char* argv[]) {
    FlattenerGenerator generator;
    return google::protobuf::compiler::PluginMain(argc, argv, &generator);
}
