// Runs protoc with the flattener plugin over a small schema, with tables of departures good and bad: a table
// that names what no schema declares, or asks what a field's declaration does not allow, stops the build.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each field is here for a rule: ids is a repeated 64-bit field, for which there is no general
// rule, gold can be narrowed to 32 bits, marks is repeated and so cannot be present-only, and
// Table holds Seat so that taking away Seat's flattener has a consequence.
const char kSchema[] = R"(syntax = "proto2";
package fixture;
message Seat {
  optional int32 position = 1;
  repeated int64 ids = 2;
  optional int64 gold = 3;
  optional string name = 4;
  repeated int32 marks = 5;
}
message Table {
  optional Seat owner = 1;
  repeated Seat seats = 2;
}
)";

// A file that cannot be opened gives an empty string, so a missing output fails the searches that
// expect text in it.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FlattenerGen : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters in place, so it needs a
        // writable string; the finished path is read back from the same string.
        std::string pattern = (fs::temp_directory_path() / "flattener_gen_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::ofstream(dir_ / "fixture.proto") << kSchema;
        // protoc does not create its output directory, so it has to exist before the run.
        fs::create_directory(dir_ / "out");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // protoc's exit status and what it printed.
    std::pair<int, std::string> generate(const std::string& departures) {
        std::ofstream(dir_ / "departures.txt") << departures;
        // The text between flattener_out= and the colon is the plugin's parameter, and the part
        // after the colon is the output directory. The shell joins the quoted pieces into one
        // word. 2>&1 brings the error messages into the pipe, where the tests search for them.
        const std::string command = std::string("'") + PROTOC_PATH + "' --proto_path='" + dir_.string() +
                                    "' --plugin=protoc-gen-flattener='" + FLATTENER_GEN_PATH +
                                    "' --flattener_out=departures='" + (dir_ / "departures.txt").string() +
                                    "':'" + (dir_ / "out").string() + "' fixture.proto 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[256];
        while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
        // pclose gives a wait status, not the bare exit code, so callers should only compare it
        // with zero. A pipe that never opened gives -1, which also counts as failure.
        const int status = pipe ? pclose(pipe) : -1;
        return {status, output};
    }

    fs::path dir_;
};

TEST_F(FlattenerGen, AValidTableGivesOneClassPerMessage) {
    auto [status, output] = generate("Seat ids skip\nSeat gold int32\nSeat name key seatName\n");
    ASSERT_EQ(status, 0) << output;
    const std::string header = readFile(dir_ / "out/7_wire/fixture.serializers.h");
    const std::string source = readFile(dir_ / "out/7_wire/fixture.serializers.cpp");
    EXPECT_NE(header.find("class SeatSerializer"), std::string::npos);
    EXPECT_NE(header.find("class TableSerializer"), std::string::npos);
    EXPECT_NE(source.find("putInt(\"gold\", flatten::lowBits32(message.gold()))"), std::string::npos);
    EXPECT_NE(source.find("putString(\"seatName\", message.name())"), std::string::npos);
    // This searches for the bare letters, so no other name in the generated source may contain
    // "ids".
    EXPECT_EQ(source.find("ids"), std::string::npos);
    EXPECT_NE(readFile(dir_ / "out/7_wire/serializers.h").find("7_wire/fixture.serializers.h"), std::string::npos);
}

TEST_F(FlattenerGen, ATableThatDoesNotFitTheSchemaIsRefused) {
    // Rows that test another mistake start with "Seat ids skip", since otherwise the missing rule
    // for ids would be an error of its own.
    const struct {
        const char* table;
        const char* error;
    } cases[] = {
        {"", "no flattening rule for fixture.Seat.ids"},
        {"Seat ids skip\nNope * no-flattener", "no schema declares Nope"},
        {"Seat ids skip\nSeat missing present-only", "Seat has no field missing"},
        {"Seat ids skip\nSeat marks present-only", "does not fit fixture.Seat.marks"},
        {"Seat ids skip\nSeat position int32", "does not fit fixture.Seat.position"},
        {"Seat ids skip\nSeat name absent -1", "does not fit fixture.Seat.name"},
        {"Seat ids skip\nSeat position absent none", "absent takes an integer"},
        {"Seat ids skip\nSeat name key", "wrong argument"},
        {"Seat ids skip\nSeat name shout", "unknown departure 'shout'"},
        {"Seat ids skip\nSeat gold skip\nSeat gold int32", "does not fit fixture.Seat.gold"},
        {"Seat * no-flattener", "Table.owner holds Seat, which has no flattener"},
        {"Seat ids skip\nSeat * no-flattener", "Seat has no flattener"},
    };
    // The cases share one directory; generate truncates departures.txt each time, so no row sees
    // the table before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        auto [status, output] = generate(c.table);
        EXPECT_NE(status, 0);
        EXPECT_NE(output.find(c.error), std::string::npos) << output;
    }
}

}  // namespace
