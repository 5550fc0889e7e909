// include_floors REPOSITORY [FLOORS_FILE]: fails (exit 1) on every include in the system that points up or
// sideways, naming its file and line; exit 2 when the floors file is wrong. The floors file is
// REPOSITORY/Classes/floors.txt unless named.
#include <iostream>

#include "IncludeFloors.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: include_floors REPOSITORY [FLOORS_FILE]\n";
        return 2;
    }
    const std::filesystem::path repoRoot = argv[1];
    const std::filesystem::path floorsFile = argc == 3 ? std::filesystem::path(argv[2]) : repoRoot / "Classes/floors.txt";
    include_floors::Plan plan;
    std::string error;
    if (!include_floors::readPlan(floorsFile, repoRoot, plan, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    const auto findings = include_floors::check(plan, repoRoot);
    for (const auto& finding : findings) {
        std::cout << finding.file;
        if (finding.line > 0) std::cout << ":" << finding.line;
        std::cout << ": " << finding.message << "\n";
    }
    if (!findings.empty()) {
        std::cout << findings.size() << " include(s) against the floors of " << floorsFile.string() << "\n";
        return 1;
    }
    std::cout << "every include points down the " << plan.floors.size() << " floors\n";
    return 0;
}
