/*
 * Turns entries of a compilation database into the lists of files the compiler read for them. A
 * source's dependencies come from the file the build left, found by dependencyFileOf and parsed by
 * readDependencyFile, or from a fresh compiler run in dependenciesAlone; includeTree makes a
 * similar run for the nesting. Both runs reduce the entry with readingFlags and start a child
 * through run, whose captured error output explains a failure and, for includeTree, is also the
 * result. Checker calls in from several threads, and the mutable state shared here is two atomic
 * counters that keep temporary file names apart.
 */
#include "CompileDatabase.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <sstream>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

namespace fs = std::filesystem;

namespace include_floors {

namespace {

// A shell's words: quotes and backslashes as sh reads them (an entry's "command").
std::vector<std::string> splitCommandLine(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        // Set before the quotes are looked at, so that "" still yields an empty argument although
        // nothing is added to the word.
        inWord = true;
        if (c == '\\' && i + 1 < line.size()) {
            word += line[++i];
        } else if (c == '\'') {
            while (++i < line.size() && line[i] != '\'') word += line[i];
        } else if (c == '"') {
            while (++i < line.size() && line[i] != '"') {
                // Between double quotes a backslash escapes only these four characters: "a\"b"
                // gives a"b, while "a\tb" keeps its backslash.
                if (line[i] == '\\' && i + 1 < line.size() && std::string("\"\\$`").find(line[i + 1]) != std::string::npos) ++i;
                word += line[i];
            }
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// The entry's arguments without its source, its object and its dependency-file options: the flags that say
// how a file is read.
std::vector<std::string> readingFlags(const CompileCommand& command) {
    static const std::vector<std::string> kWithValue = {"-o", "-MF", "-MT", "-MQ"};
    static const std::vector<std::string> kAlone = {"-c", "-MD", "-MMD", "-MP", "-M", "-MM", "-E", "-H"};
    std::vector<std::string> flags;
    for (std::size_t i = 0; i < command.arguments.size(); ++i) {
        const std::string& argument = command.arguments[i];
        // The value is a separate argument and must go with its option, or it would be left behind
        // as an extra input file.
        if (std::find(kWithValue.begin(), kWithValue.end(), argument) != kWithValue.end()) {
            ++i;
            continue;
        }
        if (std::find(kAlone.begin(), kAlone.end(), argument) != kAlone.end()) continue;
        // Index 0 is the compiler and stays. Paths are compared as text, and readCompileCommands
        // joins a relative file to the directory the same way: in /b, "../a.cpp" and the file
        // /b/../a.cpp match.
        if (i > 0 && (fs::path(argument) == command.file || command.directory / argument == command.file)) continue;
        flags.push_back(argument);
    }
    return flags;
}

// Runs `arguments` in `directory` with the standard output thrown away and the error output kept; the exit
// status, -1 when it could not start.
int run(const std::vector<std::string>& arguments, const fs::path& directory, std::string& errors) {
    static std::atomic<unsigned> counter{0};
    const fs::path errorFile =
        fs::temp_directory_path() / ("include_floors_" + std::to_string(::getpid()) + "_" +
                                     std::to_string(counter++) + ".err");
    std::vector<char*> argv;
    // The pointers borrow from `arguments`, which outlives the exec; the closing null is what ends
    // the list for execvp.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Both strings are built before the fork, because in a child of a threaded process the heap's
    // lock may be held by a thread that no longer exists there.
    const std::string errorPath = errorFile.string();
    const std::string folder = directory.string();
    const pid_t child = ::fork();
    if (child == 0) {
        const int err = ::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_RDWR);
        // A child that cannot set itself up or find the program ends with 127, which callers see
        // as an ordinary failure. _exit leaves the buffers and exit handlers copied from the
        // parent alone.
        if (err < 0 || null < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(err, 2);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = -1;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    std::ifstream in(errorFile);
    std::ostringstream text;
    text << in.rdbuf();
    errors = text.str();
    fs::remove(errorFile);
    // A child ended by a signal has no exit status and counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Joins up to three lines so a compiler message fits in a one-line finding: "a\nb\nc\nd" becomes
// "a / b / c", and empty text stays empty.
std::string firstLines(const std::string& text) {
    std::istringstream lines(text);
    std::string kept, line;
    for (int i = 0; i < 3 && std::getline(lines, line); ++i) kept += (i ? " / " : "") + line;
    return kept;
}

}  // namespace

// Appends to `commands`, so entries read before a faulty one remain there when this returns false.
bool readCompileCommands(const fs::path& database, std::vector<CompileCommand>& commands, std::string& error) {
    std::ifstream in(database);
    if (!in) {
        error = database.string() + ": cannot be read (configure the build first)";
        return false;
    }
    boost::property_tree::ptree entries;
    try {
        boost::property_tree::read_json(in, entries);
    } catch (const boost::property_tree::json_parser_error& fault) {
        error = database.string() + ": not a compilation database (" + fault.message() + ", line " +
                std::to_string(fault.line()) + ")";
        return false;
    }
    for (const auto& [unnamed, entry] : entries) {
        CompileCommand command;
        command.directory = entry.get<std::string>("directory", "");
        command.file = entry.get<std::string>("file", "");
        // The list form is already split and is taken as it stands; only "command" needs the
        // shell's rules.
        if (const auto arguments = entry.get_child_optional("arguments")) {
            for (const auto& [unnamedArgument, argument] : *arguments) command.arguments.push_back(argument.data());
        } else {
            command.arguments = splitCommandLine(entry.get<std::string>("command", ""));
        }
        if (command.arguments.empty()) {
            error = database.string() + ": an entry without a command";
            return false;
        }
        // readingFlags and the callers rely on this joined form to recognise the source whatever
        // folder they run in.
        if (command.file.is_relative()) command.file = command.directory / command.file;
        commands.push_back(std::move(command));
    }
    return true;
}

bool readDependencyFile(const fs::path& file, std::vector<std::string>& dependencies) {
    std::ifstream in(file);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string rules = text.str();
    std::string word;
    auto finish = [&] {
        // A word that ends in ':' is a rule's target (the object, or a header's empty rule of -MP).
        if (!word.empty() && word.back() != ':') dependencies.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const char c = rules[i];
        if (c == '\\' && i + 1 < rules.size() && (rules[i + 1] == '\n' || rules[i + 1] == ' ' || rules[i + 1] == '#')) {
            if (rules[i + 1] != '\n') word += rules[i + 1];
            else finish();
            ++i;
        } else if (c == '$' && i + 1 < rules.size() && rules[i + 1] == '$') {
            word += '$';
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            finish();
        } else {
            word += c;
        }
    }
    // The last name may end with the text, with no space after it to close it.
    finish();
    return true;
}

// An explicit -MF wins; otherwise "-o obj/a.o" gives obj/a.o.d under the entry's directory. Both
// loops stop one short of the end so that a value always follows the option.
fs::path dependencyFileOf(const CompileCommand& command) {
    for (std::size_t i = 0; i + 1 < command.arguments.size(); ++i) {
        if (command.arguments[i] == "-MF") return command.directory / command.arguments[i + 1];
    }
    for (std::size_t i = 0; i + 1 < command.arguments.size(); ++i) {
        if (command.arguments[i] == "-o") return command.directory / (command.arguments[i + 1] + ".d");
    }
    return {};
}

bool dependenciesAlone(const CompileCommand& command, const fs::path& file, std::vector<std::string>& dependencies,
                       std::string& error) {
    static std::atomic<unsigned> counter{0};
    const fs::path depFile = fs::temp_directory_path() / ("include_floors_" + std::to_string(::getpid()) + "_" +
                                                          std::to_string(counter++) + ".d");
    // The build's own -o and -MF are gone from these flags, so this run does not write over the
    // build's files.
    std::vector<std::string> arguments = readingFlags(command);
    // -w: a header read as the main file warns of its own "#pragma once".
    for (const char* flag : {"-w", "-M", "-MF"}) arguments.push_back(flag);
    arguments.push_back(depFile.string());
    // -x affects only the inputs after it, so the file comes last; it makes the compiler treat a
    // header as C++ source.
    for (const std::string& flag : {std::string("-x"), std::string("c++"), file.string()}) arguments.push_back(flag);
    std::string errors;
    const int status = run(arguments, command.directory, errors);
    const bool read = status == 0 && readDependencyFile(depFile, dependencies);
    // Removed whether or not the run succeeded, once its contents have been read.
    fs::remove(depFile);
    if (!read) error = "the compiler could not read it alone: " + firstLines(errors);
    return read;
}

bool includeTree(const CompileCommand& command, const fs::path& file, std::vector<IncludedFile>& tree,
                 std::string& error) {
    std::vector<std::string> arguments = readingFlags(command);
    // The preprocessed text goes to /dev/null, as only the -H lines on the error output are
    // wanted.
    for (const std::string& flag : {std::string("-w"), std::string("-E"), std::string("-H"), std::string("-o"),
                                    std::string("/dev/null"), std::string("-x"), std::string("c++"), file.string()}) {
        arguments.push_back(flag);
    }
    std::string errors;
    if (run(arguments, command.directory, errors) != 0) {
        error = firstLines(errors);
        return false;
    }
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t dots = line.find_first_not_of('.');
        // A tree line is dots, a space and a path: ".. b.h" gives depth 2 and "b.h". Other lines
        // are passed over, among them a bare path such as "../b.h", whose dots are followed by a
        // slash. Order is kept because traceIncludes rebuilds each chain of includes from
        // successive depths.
        if (dots == 0 || dots == std::string::npos || line[dots] != ' ') continue;
        tree.push_back({static_cast<int>(dots), line.substr(dots + 1)});
    }
    return true;
}

}  // namespace include_floors
