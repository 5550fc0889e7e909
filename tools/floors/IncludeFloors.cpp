#include "IncludeFloors.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace include_floors {

namespace {

struct Folder {
    std::string path;  // from the repository root, no trailing slash
    std::size_t floor = 0;
};

// Files the compiler reads as C or C++, whatever a source includes them as: a file of another extension that
// a source reads is checked as well (it is in that source's dependency file).
bool isCode(const fs::path& file) {
    static const std::set<std::string> kExtensions = {".h",   ".hh",  ".hpp", ".hxx", ".h++", ".inl", ".ipp",
                                                      ".tpp", ".tcc", ".inc", ".cpp", ".cc",  ".cxx", ".c"};
    return kExtensions.count(file.extension().string()) > 0;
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

// A path the compiler named, from the repository root ("a/../b.h" and links resolved); empty outside it.
std::string inRepository(const std::string& named, const fs::path& directory, const fs::path& repoRoot) {
    std::error_code failed;
    const fs::path resolved = fs::weakly_canonical(directory / named, failed);
    if (failed) return {};
    const std::string relative = resolved.lexically_relative(repoRoot).generic_string();
    if (relative.empty() || relative == "." || relative.compare(0, 2, "..") == 0) return {};
    return relative;
}

// How a file may be read from a folder: its own folder's and lower floors' files only.
enum class Reach { Allowed, Up, Sideways };

Reach reach(const Folder& from, const Folder& to) {
    if (to.path == from.path || to.floor > from.floor) return Reach::Allowed;
    return to.floor == from.floor ? Reach::Sideways : Reach::Up;
}

// A file the check reads as a unit of its own: a source with the command that compiled it, or any other file
// with the command of the nearest source the build compiled.
struct Unit {
    std::string name;  // from the repository root
    const CompileCommand* command = nullptr;
    bool compiled = false;  // the build compiled it: its dependency file may be there
};

class Checker {
public:
    Checker(const Plan& plan, const fs::path& repoRoot, const std::vector<CompileCommand>& commands)
        : plan_(plan), root_(fs::weakly_canonical(repoRoot)), folders_(foldersOf(plan)), commands_(commands) {}

    std::vector<Finding> run(unsigned jobs) {
        checkFolderNumbers();
        std::vector<Unit> units = collectUnits();
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next++) < units.size();) checkUnit(units[i]);
        };
        std::vector<std::thread> workers;
        for (unsigned j = 1; j < std::max(1u, jobs); ++j) workers.emplace_back(work);
        work();
        for (std::thread& worker : workers) worker.join();
        std::vector<Finding> findings;
        for (const auto& [key, kept] : findings_) findings.push_back(kept.finding);
        return findings;
    }

private:
    // A folder named with a number ("3_table", and "2_games" inside "2_games/tienlen") stands on the floor of
    // that number, counted from the top from 1.
    void checkFolderNumbers() {
        const std::regex numbered(R"(^([0-9]+)_)");
        for (const Folder& folder : folders_) {
            for (const auto& part : fs::path(folder.path)) {
                std::smatch match;
                const std::string name = part.string();
                if (!std::regex_search(name, match, numbered)) continue;
                const std::size_t number = std::stoul(match[1]);
                if (number == folder.floor + 1) continue;
                add({folder.path, 0,
                     "the folder's number is " + match[1].str() + " but its floor " + plan_.floors[folder.floor].name +
                         " is floor " + std::to_string(folder.floor + 1) + " of the floors file"});
            }
        }
    }

    std::vector<Unit> collectUnits() {
        std::map<std::string, Unit> units;
        std::vector<std::pair<std::string, const CompileCommand*>> compiled;  // every compiled source in a root
        for (const CompileCommand& command : commands_) {
            const std::string name = inRepository(command.file.string(), command.directory, root_);
            if (name.empty() || !inRoot(name)) continue;
            compiled.emplace_back(name, &command);
            // A source compiled twice (by two programs) is checked once per command: each may read another.
            const std::string key = units.count(name) ? name + "#" + std::to_string(compiled.size()) : name;
            units[key] = Unit{name, &command, true};
        }
        for (const std::string& root : plan_.roots) {
            if (!fs::is_directory(root_ / root)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(root_ / root)) {
                if (!entry.is_regular_file() || !isCode(entry.path())) continue;
                const std::string name = fromRoot(entry.path(), root_);
                if (!folderOf(folders_, name)) {
                    add({name, 0, "stands in no floor's folder"});
                    continue;
                }
                if (units.count(name)) continue;
                const CompileCommand* nearest = nearestCommand(name, compiled);
                if (!nearest) {
                    add({name, 0, "the build compiled no source, so it cannot be read alone"});
                    continue;
                }
                units[name] = Unit{name, nearest, false};
            }
        }
        std::vector<Unit> list;
        for (auto& [key, unit] : units) {
            if (folderOf(folders_, unit.name)) list.push_back(unit);
        }
        return list;
    }

    bool inRoot(const std::string& name) const {
        return std::any_of(plan_.roots.begin(), plan_.roots.end(),
                           [&](const std::string& root) { return startsWithFolder(name, root); });
    }

    // The compiled source whose folder shares the longest part of `name`'s path; of those, the command with
    // the most flags (a tool that compiles one source of a floor on its own sees fewer folders). Null when
    // the build compiled nothing.
    static const CompileCommand* nearestCommand(const std::string& name,
                                                const std::vector<std::pair<std::string, const CompileCommand*>>& compiled) {
        const CompileCommand* best = nullptr;
        std::size_t bestShared = 0;
        for (const auto& [source, command] : compiled) {
            std::size_t shared = 0;
            for (std::size_t i = 0; i < std::min(source.size(), name.size()) && source[i] == name[i]; ++i) {
                if (source[i] == '/') shared = i + 1;
            }
            if (!best || shared > bestShared ||
                (shared == bestShared && command->arguments.size() > best->arguments.size())) {
                best = command;
                bestShared = shared;
            }
        }
        return best;
    }

    void checkUnit(const Unit& unit) {
        const fs::path file = root_ / unit.name;
        std::vector<std::string> read;
        std::string error;
        const fs::path dependencyFile = unit.compiled ? dependencyFileOf(*unit.command) : fs::path();
        const bool fromBuild = !dependencyFile.empty() && fs::exists(dependencyFile) &&
                               readDependencyFile(dependencyFile, read) &&
                               !newerThan(read, unit.command->directory, fs::last_write_time(dependencyFile));
        if (!fromBuild) read.clear();
        if (!fromBuild && !dependenciesAlone(*unit.command, file, read, error)) {
            add({unit.name, 0, error});
            return;
        }
        const Folder& own = *folderOf(folders_, unit.name);
        std::set<std::string> against;
        for (const std::string& named : read) {
            const std::string name = inRepository(named, unit.command->directory, root_);
            const Folder* theirs = name.empty() ? nullptr : folderOf(folders_, name);
            if (theirs && reach(own, *theirs) != Reach::Allowed) against.insert(name);
        }
        if (against.empty()) return;
        traceIncludes(unit, against);
    }

    // Whether a file the build's dependency file names has changed since it was written: then the compiler
    // reads the unit again.
    static bool newerThan(const std::vector<std::string>& read, const fs::path& directory, fs::file_time_type written) {
        std::error_code failed;
        return std::any_of(read.begin(), read.end(), [&](const std::string& named) {
            const auto changed = fs::last_write_time(directory / named, failed);
            return failed || changed > written;
        });
    }

    // Finds, in the unit's include tree, the include through which it first read each file against the floors
    // and reports that include (the first one on the way that points the wrong way).
    void traceIncludes(const Unit& unit, const std::set<std::string>& against) {
        std::vector<IncludedFile> tree;
        std::string error;
        std::set<std::string> traced;
        if (includeTree(*unit.command, root_ / unit.name, tree, error)) {
            std::vector<std::string> chain = {unit.name};
            for (const IncludedFile& included : tree) {
                chain.resize(std::min<std::size_t>(chain.size(), included.depth));
                chain.push_back(inRepository(included.path, unit.command->directory, root_));
                const std::string& name = chain.back();
                if (!against.count(name) || traced.count(name)) continue;
                traced.insert(name);
                reportChain(chain, unit.compiled);
            }
        }
        for (const std::string& name : against) {
            if (traced.count(name)) continue;
            const Folder& theirs = *folderOf(folders_, name);
            add({unit.name, 0, "reads " + describe(name, theirs) + wrongWay(*folderOf(folders_, unit.name), theirs) +
                                   " (the compiler's dependency output)"});
        }
    }

    void reportChain(const std::vector<std::string>& chain, bool fromCompiledSource) {
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            const Folder* from = chain[i].empty() ? nullptr : folderOf(folders_, chain[i]);
            const Folder* to = chain[i + 1].empty() ? nullptr : folderOf(folders_, chain[i + 1]);
            if (!from || !to || reach(*from, *to) == Reach::Allowed) continue;
            std::string through;
            if (chain.size() > 2) {
                for (const std::string& link : chain) through += (through.empty() ? "" : " -> ") + link;
                through = "; read as " + through;
            }
            // One finding an include: with the chain it was read through, from a source the build compiled
            // where one read it, the shortest.
            const int rank = (through.empty() ? 2 : 0) + (fromCompiledSource ? 0 : 1);
            add({chain[i], lineIncluding(chain[i], chain[i + 1]),
                 "includes " + describe(chain[i + 1], *to) + wrongWay(*from, *to) + through},
                chain[i + 1], rank);
            return;
        }
    }

    std::string describe(const std::string& name, const Folder& folder) const {
        return name + " (floor " + plan_.floors[folder.floor].name + ")";
    }

    std::string wrongWay(const Folder& from, const Folder& to) const {
        const std::string own = plan_.floors[from.floor].name;
        if (reach(from, to) == Reach::Sideways) {
            return " beside its own folder on floor " + own + ": folders that share a floor never include each other";
        }
        return " above its own floor " + own + ": includes point down";
    }

    // The line of `includer` whose include names `included`'s file name; 0 when none does (a macro include).
    int lineIncluding(const std::string& includer, const std::string& included) const {
        std::ifstream in(root_ / includer);
        const std::string fileName = fs::path(included).filename().string();
        int number = 0;
        for (std::string text; std::getline(in, text);) {
            ++number;
            if (text.find("include") != std::string::npos && text.find(fileName) != std::string::npos) return number;
        }
        return 0;
    }

    // Keeps one finding for each file, line and `what` (the message unless named): of the same `what`, the
    // lowest rank, then the shortest message.
    void add(const Finding& finding, const std::string& what = {}, int rank = 0) {
        std::ostringstream key;
        key << finding.file << '\n' << std::to_string(1000000 + finding.line) << '\n'
            << (what.empty() ? finding.message : what);
        std::lock_guard<std::mutex> lock(mutex_);
        auto [kept, added] = findings_.emplace(key.str(), Ranked{finding, rank});
        const Ranked& old = kept->second;
        if (!added && (rank < old.rank || (rank == old.rank && finding.message.size() < old.finding.message.size()))) {
            kept->second = Ranked{finding, rank};
        }
    }

    struct Ranked {
        Finding finding;
        int rank = 0;
    };

    const Plan& plan_;
    const fs::path root_;
    const std::vector<Folder> folders_;
    const std::vector<CompileCommand>& commands_;
    std::mutex mutex_;
    std::map<std::string, Ranked> findings_;  // in file and line order, each once
};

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

std::vector<Finding> check(const Plan& plan, const fs::path& repoRoot, const std::vector<CompileCommand>& commands,
                           unsigned jobs) {
    return Checker(plan, repoRoot, commands).run(jobs);
}

}  // namespace include_floors
