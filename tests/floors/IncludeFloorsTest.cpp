/*
 * Runs the include check on small repositories built on disk and compares its findings with the
 * expected file, line and message. A test writes sources beside the headers and floors file that
 * SetUp laid down, compiles them with the real compiler, and then asks for findings; compile has
 * to come first, because findings reads the compilation database it writes. The last test calls
 * the plan reader directly and needs no build. The files live under a temporary root that is
 * removed afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "IncludeFloors.h"

namespace fs = std::filesystem;
using include_floors::Finding;

namespace {

// A repository of a few files in a temporary folder, its floors file, its sources compiled with the real
// compiler (their dependency files beside their objects, a compilation database as the build writes it)
// and the check's findings.
class FloorsRepo : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("include_floors_" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "build");
        // The order of the floor lines is the order of the floors: app is 1, screens 2, state 3,
        // platform 4. An include may go to a later floor but not to an earlier one. The star makes
        // each folder under 2_games separate, so dice may not include cards although both are on
        // floor 2.
        write("Classes/floors.txt",
              "roots Classes platform\n"
              "floor app      Classes/1_app\n"
              "floor screens  Classes/2_games/*   # each game its own folder\n"
              "floor state    Classes/3_state\n"
              "floor platform platform\n");
        // Headers of one text and time are one file to the compiler's "#pragma once": each names itself.
        for (const char* header : {"Classes/1_app/App.h", "Classes/2_games/dice/Dice.h", "Classes/2_games/cards/Cards.h",
                                   "Classes/3_state/user.h", "platform/engine/Node.h"}) {
            write(header, std::string("#pragma once\n// ") + header + "\n");
        }
    }
    void TearDown() override { fs::remove_all(root_); }

    // Names are relative to the root. An existing file is replaced, which tests use to change
    // floors.txt or a source after SetUp or a build.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name) << text;
    }

    // Compiles each source as the build does (-MD beside the object, from the build folder) and writes the
    // compilation database; false when the compiler fails.
    bool compile(const std::vector<std::string>& sources) {
        // Closed when compile returns, so the database is complete on disk before findings reads
        // it.
        std::ofstream database(root_ / "build/compile_commands.json");
        database << "[\n";
        bool compiled = true;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // Relative to the build folder, which the command changes to and the database names as
            // its directory. Numbers start at 0 in every call, so a second compile in one test
            // overwrites objects/0.o and its objects/0.o.d.
            const std::string object = "objects/" + std::to_string(i) + ".o";
            const std::string command = std::string(INCLUDE_FLOORS_COMPILER) + " -I" + (root_ / "Classes").string() +
                                        " -I" + (root_ / "platform").string() + " -std=c++17 -MD -MT " + object +
                                        " -MF " + object + ".d -o " + object + " -c " + (root_ / sources[i]).string();
            fs::create_directories(root_ / "build/objects");
            compiled = compiled && std::system(("cd " + (root_ / "build").string() + " && " + command).c_str()) == 0;
            database << (i ? ",\n" : "") << "{\"directory\": \"" << (root_ / "build").string() << "\", \"command\": \""
                     << command << "\", \"file\": \"" << (root_ / sources[i]).string() << "\"}";
        }
        database << "\n]\n";
        return compiled;
    }

    std::vector<Finding> findings() {
        include_floors::Plan plan;
        std::vector<include_floors::CompileCommand> commands;
        std::string error;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns
        // one; a failed read is recorded and the check still runs.
        EXPECT_TRUE(include_floors::readPlan(root_ / "Classes/floors.txt", root_, plan, error)) << error;
        EXPECT_TRUE(include_floors::readCompileCommands(root_ / "build/compile_commands.json", commands, error))
            << error;
        return include_floors::check(plan, root_, commands, 2);
    }

    fs::path root_;
};

std::string describe(const std::vector<Finding>& found) {
    std::string text;
    for (const Finding& finding : found) text += finding.file + ":" + std::to_string(finding.line) + ": " + finding.message + "\n";
    return text;
}

TEST_F(FloorsRepo, IncludesDownInsideAndOutsideTheFloorsPass) {
    // App is on floor 1, so the floors below are open to it. The last line climbs out of 1_app and
    // comes down to the same user.h as the angle brackets, and <vector> lies outside the roots and
    // is not judged.
    write("Classes/1_app/App.cpp",
          "#include \"1_app/App.h\"\n#include <vector>\n#include \"2_games/dice/Dice.h\"\n"
          "#include <3_state/user.h>\n#include \"engine/Node.h\"\n#include \"../3_state/user.h\"\n");
    write("Classes/2_games/dice/Dice.cpp", "#include \"Dice.h\"\n  #  include \"3_state/user.h\"\n");
    ASSERT_TRUE(compile({"Classes/1_app/App.cpp", "Classes/2_games/dice/Dice.cpp"}));
    const auto found = findings();
    EXPECT_TRUE(found.empty()) << describe(found);
}

// Each spelling of an include that points the wrong way, in a source the build compiled: the finding names
// the file whose include it is and, where a line names it, that line.
TEST_F(FloorsRepo, AnIncludeUpOrSidewaysIsFoundHoweverItIsWritten) {
    struct Case {
        const char* form;
        std::vector<std::pair<std::string, std::string>> files;  // the first is the compiled source
        const char* culprit;
        // 0 where no include line spells the header, as in the macro case.
        int line;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"quoted, from the folder above", {{"Classes/3_state/user.cpp", "#include \"user.h\"\n#include \"../1_app/App.h\"\n"}},
         "Classes/3_state/user.cpp", 2, "Classes/1_app/App.h (floor app) above its own floor state"},
        {"angle brackets", {{"Classes/3_state/user.cpp", "#include <1_app/App.h>\n"}},
         "Classes/3_state/user.cpp", 1, "above its own floor state"},
        {"down and back up", {{"Classes/3_state/user.cpp", "#include \"3_state/../1_app/App.h\"\n"}},
         "Classes/3_state/user.cpp", 1, "Classes/1_app/App.h"},
        {"a macro", {{"Classes/3_state/user.cpp", "#define UP \"1_app/App.h\"\n#include UP\n"}},
         "Classes/3_state/user.cpp", 0, "Classes/1_app/App.h"},
        {"sideways", {{"Classes/2_games/dice/Roll.cpp", "#include \"../cards/Cards.h\"\n"}},
         "Classes/2_games/dice/Roll.cpp", 1, "beside its own folder on floor screens"},
        {"the platform into the system", {{"platform/engine/Node.cpp", "#include \"engine/Node.h\"\n#include <3_state/user.h>\n"}},
         "platform/engine/Node.cpp", 2, "above its own floor platform"},
        {"through files of other extensions",
         {{"Classes/3_state/user.cpp", "#include \"3_state/detail.ipp\"\n"},
          {"Classes/3_state/detail.ipp", "#pragma once\n#include \"3_state/more.hpp\"\n"},
          {"Classes/3_state/more.hpp", "#pragma once\n\n#include \"2_games/dice/Dice.h\"\n"}},
         "Classes/3_state/more.hpp", 3,
         "read as Classes/3_state/user.cpp -> Classes/3_state/detail.ipp -> Classes/3_state/more.hpp -> "
         "Classes/2_games/dice/Dice.h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        for (const auto& [name, text] : c.files) write(name, text);
        ASSERT_TRUE(compile({c.files.front().first}));
        const auto found = findings();
        ASSERT_EQ(found.size(), 1u) << describe(found);
        EXPECT_EQ(found[0].file, c.culprit);
        EXPECT_EQ(found[0].line, c.line);
        EXPECT_NE(found[0].message.find(c.says), std::string::npos) << found[0].message;
        // Removed so that a case's files cannot add to the findings of the next; the headers from
        // SetUp stay.
        for (const auto& file : c.files) fs::remove(root_ / file.first);
    }
}

TEST_F(FloorsRepo, AHeaderNoSourceIncludesIsReadAlone) {
    // No source includes orphan.h, so no dependency file mentions it, and the macro keeps the path
    // out of the #include line, where a plain reading of the text would look.
    write("Classes/3_state/orphan.h", "#pragma once\n#define UP <1_app/App.h>\n#include UP\n");
    write("Classes/3_state/user.cpp", "#include \"3_state/user.h\"\n");
    ASSERT_TRUE(compile({"Classes/3_state/user.cpp"}));
    const auto found = findings();
    ASSERT_EQ(found.size(), 1u) << describe(found);
    EXPECT_EQ(found[0].file, "Classes/3_state/orphan.h");
    EXPECT_NE(found[0].message.find("Classes/1_app/App.h (floor app) above"), std::string::npos) << found[0].message;
}

TEST_F(FloorsRepo, AnIncludeAddedAfterTheBuildIsFoundWithoutRebuilding) {
    write("Classes/3_state/user.cpp", "#include \"3_state/user.h\"\n");
    ASSERT_TRUE(compile({"Classes/3_state/user.cpp"}));
    EXPECT_TRUE(findings().empty());
    // A later write time than the dependency file's, whatever the clock's grain.
    write("Classes/3_state/user.cpp", "#include \"3_state/user.h\"\n#include \"1_app/App.h\"\n");
    fs::last_write_time(root_ / "Classes/3_state/user.cpp", fs::file_time_type::clock::now() + std::chrono::seconds(5));
    // compile has not run again: the dependency file on disk still lists user.h and not App.h.
    const auto found = findings();
    ASSERT_EQ(found.size(), 1u) << describe(found);
    EXPECT_EQ(found[0].file, "Classes/3_state/user.cpp");
    EXPECT_EQ(found[0].line, 2);
}

TEST_F(FloorsRepo, AFolderWhoseNumberIsNotItsFloorIsReported) {
    // The extra floor in third place pushes state to fourth, while its folder's name still begins
    // with 3. Platform has no number in its name and is not reported.
    write("Classes/floors.txt",
          "roots Classes platform\n"
          "floor app      Classes/1_app\n"
          "floor screens  Classes/2_games/*\n"
          "floor extra    Classes/extra\n"
          "floor state    Classes/3_state\n"
          "floor platform platform\n");
    // A floor's folder has to exist or the plan is refused, as the last test shows.
    fs::create_directories(root_ / "Classes/extra");
    write("Classes/3_state/user.cpp", "#include \"3_state/user.h\"\n");
    ASSERT_TRUE(compile({"Classes/3_state/user.cpp"}));
    const auto found = findings();
    ASSERT_EQ(found.size(), 1u) << describe(found);
    EXPECT_EQ(found[0].file, "Classes/3_state");
    EXPECT_NE(found[0].message.find("number is 3 but its floor state is floor 4"), std::string::npos)
        << found[0].message;
}

TEST_F(FloorsRepo, ASourceOutsideEveryFloorIsReported) {
    // The source includes nothing, so the finding is about where the file lies.
    write("Classes/stray/Stray.cpp", "int x;\n");
    ASSERT_TRUE(compile({"Classes/stray/Stray.cpp"}));
    const auto found = findings();
    ASSERT_EQ(found.size(), 1u) << describe(found);
    EXPECT_EQ(found[0].file, "Classes/stray/Stray.cpp");
}

TEST_F(FloorsRepo, AWrongFloorsFileNamesItsLine) {
    // Each text has a good first line and its fault on the second: a folder that does not exist,
    // an unknown keyword, and a floor without a folder.
    for (const std::string& text : {std::string("roots Classes\nfloor app Classes/nowhere\n"),
                                    std::string("roots Classes\nflor app Classes/1_app\n"),
                                    std::string("roots Classes\nfloor app\n")}) {
        write("Classes/floors.txt", text);
        include_floors::Plan plan;
        std::string error;
        EXPECT_FALSE(include_floors::readPlan(root_ / "Classes/floors.txt", root_, plan, error));
        EXPECT_NE(error.find("floors.txt:2:"), std::string::npos) << error;
    }
}

}  // namespace
