#pragma once
// The floors of the system: folders in layers, top first, and the check that every include points down.
//
// A file may include the files of its own folder and of every folder on a floor below its own; folders that
// share a floor never include each other. The floors file (Classes/floors.txt) holds, one a line:
//   roots DIR ...            the folders includes are written from ("Classes/1_app/X.h" is "1_app/X.h")
//   floor NAME FOLDER ...    one floor, top first; "DIR/*" makes each folder inside DIR a folder of its own
// Paths are from the repository root; "#" starts a comment.

#include <filesystem>
#include <string>
#include <vector>

namespace include_floors {

struct Floor {
    std::string name;
    std::vector<std::string> folders;  // from the repository root, "DIR/*" already expanded
};

struct Plan {
    std::vector<std::string> roots;
    std::vector<Floor> floors;  // top first
};

// Reads the floors file; false with `error` naming the file and line of a wrong line.
bool readPlan(const std::filesystem::path& floorsFile, const std::filesystem::path& repoRoot, Plan& plan,
              std::string& error);

struct Finding {
    std::string file;  // from the repository root
    int line = 0;      // 0: the file as a whole
    std::string message;
};

// Every include under the roots that points up or sideways, and every source file under a root that stands
// in no floor's folder; in file and line order.
std::vector<Finding> check(const Plan& plan, const std::filesystem::path& repoRoot);

}  // namespace include_floors
