// include_floors REPOSITORY BUILD [FLOORS_FILE] [--jobs N]: fails (exit 1) on every include in the system
// that points up or sideways, as the compiler of the build in BUILD resolved it (its compile_commands.json
// and the dependency files beside its objects), naming the file, the line where one names the include, and
// the chain of includes; exit 2 when the floors file or the build's database is wrong. The floors file is
// REPOSITORY/Classes/floors.txt unless named.
#include <iostream>
#include <string>
#include <vector>

#include "IncludeFloors.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    unsigned jobs = 4;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != "--jobs") continue;
        jobs = static_cast<unsigned>(std::stoul(arguments[i + 1]));
        arguments.erase(arguments.begin() + i, arguments.begin() + i + 2);
        break;
    }
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::cerr << "usage: include_floors REPOSITORY BUILD [FLOORS_FILE] [--jobs N]\n";
        return 2;
    }
    const std::filesystem::path repoRoot = arguments[0];
    const std::filesystem::path floorsFile =
        arguments.size() == 3 ? std::filesystem::path(arguments[2]) : repoRoot / "Classes/floors.txt";
    include_floors::Plan plan;
    std::vector<include_floors::CompileCommand> commands;
    std::string error;
    if (!include_floors::readPlan(floorsFile, repoRoot, plan, error) ||
        !include_floors::readCompileCommands(std::filesystem::path(arguments[1]) / "compile_commands.json", commands,
                                             error)) {
        std::cerr << error << "\n";
        return 2;
    }
    const auto findings = include_floors::check(plan, repoRoot, commands, jobs);
    for (const auto& finding : findings) {
        std::cout << finding.file;
        if (finding.line > 0) std::cout << ":" << finding.line;
        std::cout << ": " << finding.message << "\n";
    }
    if (!findings.empty()) {
        std::cout << findings.size() << " finding(s) against the floors of " << floorsFile.string() << "\n";
        return 1;
    }
    std::cout << "every include the compiler read points down the " << plan.floors.size() << " floors\n";
    return 0;
}
