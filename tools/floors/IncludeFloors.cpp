#include "IncludeFloors.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace include_floors {

namespace {

struct Folder {
    std::string path;  // from the repository root, no trailing slash
    std::size_t floor = 0;
};

bool isSource(const fs::path& file) {
    static const std::vector<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".inl", ".in"};
    return std::find(kExtensions.begin(), kExtensions.end(), file.extension().string()) != kExtensions.end();
}

bool startsWithFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The folder of the longest path that holds `path`; null when no floor holds it.
const Folder* folderOf(const std::vector<Folder>& folders, const std::string& path) {
    const Folder* best = nullptr;
    for (const Folder& folder : folders) {
        if (startsWithFolder(path, folder.path) && (!best || folder.path.size() > best->path.size())) {
            best = &folder;
        }
    }
    return best;
}

std::vector<Folder> foldersOf(const Plan& plan) {
    std::vector<Folder> folders;
    for (std::size_t floor = 0; floor < plan.floors.size(); ++floor) {
        for (const std::string& path : plan.floors[floor].folders) folders.push_back({path, floor});
    }
    return folders;
}

std::string fromRoot(const fs::path& path, const fs::path& repoRoot) {
    return fs::relative(path, repoRoot).generic_string();
}

}  // namespace

bool readPlan(const fs::path& floorsFile, const fs::path& repoRoot, Plan& plan, std::string& error) {
    plan = Plan{};
    std::ifstream in(floorsFile);
    if (!in) {
        error = floorsFile.string() + ": cannot be read";
        return false;
    }
    std::string text;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        error = floorsFile.string() + ":" + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    while (std::getline(in, text)) {
        ++lineNumber;
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        std::string keyword;
        if (!(words >> keyword)) continue;
        std::vector<std::string> rest;
        for (std::string word; words >> word;) rest.push_back(word);
        if (keyword == "roots") {
            if (rest.empty()) return fail("roots names no folder");
            plan.roots.insert(plan.roots.end(), rest.begin(), rest.end());
        } else if (keyword == "floor") {
            if (rest.size() < 2) return fail("a floor needs a name and at least one folder");
            Floor floor{rest[0], {}};
            for (std::size_t i = 1; i < rest.size(); ++i) {
                std::string folder = rest[i];
                const bool eachInside = folder.size() > 2 && folder.compare(folder.size() - 2, 2, "/*") == 0;
                if (eachInside) folder.resize(folder.size() - 2);
                if (!fs::is_directory(repoRoot / folder)) return fail("no folder " + folder);
                if (!eachInside) {
                    floor.folders.push_back(folder);
                    continue;
                }
                std::vector<std::string> inside;
                for (const auto& entry : fs::directory_iterator(repoRoot / folder)) {
                    if (entry.is_directory()) inside.push_back(fromRoot(entry.path(), repoRoot));
                }
                std::sort(inside.begin(), inside.end());
                floor.folders.insert(floor.folders.end(), inside.begin(), inside.end());
            }
            plan.floors.push_back(floor);
        } else {
            return fail("unknown line \"" + keyword + "\"");
        }
    }
    if (plan.roots.empty()) {
        error = floorsFile.string() + ": no roots line";
        return false;
    }
    return true;
}

std::vector<Finding> check(const Plan& plan, const fs::path& repoRoot) {
    const std::vector<Folder> folders = foldersOf(plan);
    const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Finding> findings;
    for (const std::string& root : plan.roots) {
        if (!fs::is_directory(repoRoot / root)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(repoRoot / root)) {
            if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string name = fromRoot(file, repoRoot);
            const Folder* source = folderOf(folders, name);
            if (!source) {
                findings.push_back({name, 0, "stands in no floor's folder"});
                continue;
            }
            std::ifstream in(file);
            std::string text;
            int lineNumber = 0;
            while (std::getline(in, text)) {
                ++lineNumber;
                std::smatch match;
                if (!std::regex_search(text, match, includeLine)) continue;
                const std::string included = match[1];
                // An include names the first root where a floor's folder holds it; a name no floor holds
                // (a system or generated header outside the floors) is not the check's business.
                const Folder* target = nullptr;
                for (const std::string& from : plan.roots) {
                    if ((target = folderOf(folders, from + "/" + included))) break;
                }
                if (!target || target->path == source->path || target->floor > source->floor) continue;
                const Floor& own = plan.floors[source->floor];
                const Floor& theirs = plan.floors[target->floor];
                const std::string where = "\"" + included + "\" (" + target->path + ", floor " + theirs.name + ")";
                if (target->floor == source->floor) {
                    findings.push_back({name, lineNumber,
                                        "includes " + where + " beside its own folder on floor " + own.name +
                                            ": folders that share a floor never include each other"});
                } else {
                    findings.push_back({name, lineNumber,
                                        "includes " + where + " above its own floor " + own.name +
                                            ": includes point down"});
                }
            }
        }
    }
    return findings;
}

}  // namespace include_floors
