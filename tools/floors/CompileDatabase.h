#pragma once
// The build's compilation database (compile_commands.json) and what the include check asks the compiler of
// one of its entries: the files a source read (the dependency file the build wrote, or a run of its own)
// and the tree of its includes.

#include <filesystem>
#include <string>
#include <vector>

namespace include_floors {

// One entry: how the build compiled one source.
struct CompileCommand {
    std::filesystem::path directory;
    std::vector<std::string> arguments;  // the compiler first
    std::filesystem::path file;          // absolute
};

// Reads a compilation database; false with `error` when it cannot be read or parsed.
bool readCompileCommands(const std::filesystem::path& database, std::vector<CompileCommand>& commands,
                         std::string& error);

// The files named by a make-style dependency file (what -MD writes), as written (relative to the
// compiler's folder, or absolute); the rule's targets are left out. False when it cannot be read.
bool readDependencyFile(const std::filesystem::path& file, std::vector<std::string>& dependencies);

// The dependency file the build wrote for `command`'s object (the object's path and ".d"), or empty.
std::filesystem::path dependencyFileOf(const CompileCommand& command);

// What the compiler read for `file` preprocessed alone with `command`'s flags (its own source or another
// file): false with `error` (the compiler's first lines) when it fails.
bool dependenciesAlone(const CompileCommand& command, const std::filesystem::path& file,
                       std::vector<std::string>& dependencies, std::string& error);

// One line of the compiler's include tree (-H): a file and how deep it was included (1: by `file` itself).
struct IncludedFile {
    int depth = 0;
    std::string path;  // as the compiler names it
};

// The include tree of `file` preprocessed with `command`'s flags, in the order the compiler read it.
bool includeTree(const CompileCommand& command, const std::filesystem::path& file,
                 std::vector<IncludedFile>& tree, std::string& error);

}  // namespace include_floors
