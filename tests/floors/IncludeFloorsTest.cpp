#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "IncludeFloors.h"

namespace fs = std::filesystem;
using include_floors::Finding;

namespace {

// A repository of a few files in a temporary folder, its floors file and the check's findings.
class FloorsRepo : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("include_floors_" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
        write("Classes/floors.txt",
              "roots Classes platform\n"
              "floor app      Classes/1_app\n"
              "floor screens  Classes/2_games/*   # each game its own folder\n"
              "floor state    Classes/3_state\n"
              "floor platform platform\n");
        write("Classes/1_app/App.h", "#pragma once\n");
        write("Classes/2_games/dice/Dice.h", "#pragma once\n");
        write("Classes/2_games/cards/Cards.h", "#pragma once\n");
        write("Classes/3_state/user.h", "#pragma once\n");
        write("platform/engine/Node.h", "#pragma once\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const std::string& name, const std::string& text) {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name) << text;
    }

    std::vector<Finding> findings() {
        include_floors::Plan plan;
        std::string error;
        EXPECT_TRUE(include_floors::readPlan(root_ / "Classes/floors.txt", root_, plan, error)) << error;
        return include_floors::check(plan, root_);
    }

    fs::path root_;
};

TEST_F(FloorsRepo, IncludesDownInsideAndOutsideTheFloorsPass) {
    write("Classes/1_app/App.cpp",
          "#include \"1_app/App.h\"\n#include <vector>\n#include \"2_games/dice/Dice.h\"\n"
          "#include \"3_state/user.h\"\n#include \"engine/Node.h\"\n#include \"3_state/generated.pb.h\"\n");
    write("Classes/2_games/dice/Dice.cpp", "#include \"2_games/dice/Dice.h\"\n  #  include \"3_state/user.h\"\n");
    EXPECT_TRUE(findings().empty());
}

TEST_F(FloorsRepo, AnIncludeUpOrSidewaysIsReportedWithFileAndLine) {
    struct Case {
        const char* file;
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"Classes/3_state/user.cpp", "#include \"3_state/user.h\"\n\n#include \"1_app/App.h\"\n", 3,
         "above its own floor state"},
        {"Classes/2_games/dice/Roll.cpp", "#include \"2_games/cards/Cards.h\"\n", 1,
         "beside its own folder on floor screens"},
        {"platform/engine/Node.cpp", "#include \"engine/Node.h\"\n#include \"3_state/user.h\"\n", 2,
         "above its own floor platform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, c.text);
        const auto found = findings();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].file, c.file);
        EXPECT_EQ(found[0].line, c.line);
        EXPECT_NE(found[0].message.find(c.says), std::string::npos) << found[0].message;
        fs::remove(root_ / c.file);
    }
}

TEST_F(FloorsRepo, ASourceOutsideEveryFloorIsReported) {
    write("Classes/stray/Stray.cpp", "int x;\n");
    const auto found = findings();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, "Classes/stray/Stray.cpp");
}

TEST_F(FloorsRepo, AWrongFloorsFileNamesItsLine) {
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
