#pragma once
// The floors of the system: folders in layers, top first, and the check that every include points down.
//
// A file may include the files of its own folder and of every folder on a floor below its own; folders that
// share a floor never include each other. The floors file (Classes/floors.txt) holds, one a line:
//   roots DIR ...            the folders includes are written from ("Classes/1_app/X.h" is "1_app/X.h")
//   floor NAME FOLDER ...    one floor, top first; "DIR/*" makes each folder inside DIR a folder of its own
// Paths are from the repository root; "#" starts a comment. A folder whose name starts with a number
// ("3_table") stands on the floor of that number, counted from the top from 1.
//
// The check reads the includes as the compiler resolved them, not as they are written: for every source the
// build compiled, the dependency file the compiler wrote beside its object (-MD), which lists every file the
// source read, whatever the include's spelling ("../x.h", <x.h>, "a/../b.h", a macro) or the file's
// extension; every other file under the roots (a header, an .inl, a source no program compiles) is
// preprocessed alone with the compile command of the nearest source the build compiled. A file read
// against the floors is traced with the compiler's include tree (-H) to the include that points the wrong
// way, and that file is named.

#include <filesystem>
#include <string>
#include <vector>

#include "CompileDatabase.h"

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
    int line = 0;      // 0: the file as a whole, or no line names the include
    std::string message;
};

// Every include under the roots that points up or sideways, as the compiler resolved it; every source file
// under a root that stands in no floor's folder; every folder whose number is not its floor. In file and
// line order. `jobs` compiler runs at a time.
std::vector<Finding> check(const Plan& plan, const std::filesystem::path& repoRoot,
                           const std::vector<CompileCommand>& commands, unsigned jobs = 4);

}  // namespace include_floors
