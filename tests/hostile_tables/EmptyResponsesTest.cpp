// Every server code, with an empty tree and with raw parameters that lack every key, given to each table
// screen while it is playing: a handler must read a missing key as the empty value it is, never through a
// list it does not hold (a fuzzer found "$" without "receipts" reading freed memory).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerCodeRows.h"
#include "TableKit.h"
#include "games/lieng/LiengScreen.h"
#include "games/maubinh/MBScreen.h"
#include "games/phom/TalaScreen.h"
#include "games/sam/SamScreen.h"
#include "games/tienlen/TLDLScreen.h"
#include "games/tienlen/TLMNScreen.h"

namespace {

class EmptyResponsesTest : public table_kit::TableTest, public ::testing::WithParamInterface<int> {
public:
    template <class Screen>
    engine::Node* openScreen() {
        return open<Screen>();
    }
};

struct TableCase {
    const char* name;
    int gameType;
    engine::Node* (EmptyResponsesTest::*open)();
};

const std::vector<TableCase>& tables() {
    static const std::vector<TableCase> cases = {
        {"TLMNScreen", 2, &EmptyResponsesTest::openScreen<TLMNScreen>},
        {"TLDLScreen", 5, &EmptyResponsesTest::openScreen<TLDLScreen>},
        {"SamScreen", 4, &EmptyResponsesTest::openScreen<SamScreen>},
        {"TalaScreen", 1, &EmptyResponsesTest::openScreen<TalaScreen>},
        {"LiengScreen", 8, &EmptyResponsesTest::openScreen<LiengScreen>},
        {"MBScreen", 11, &EmptyResponsesTest::openScreen<MBScreen>},
    };
    return cases;
}

TEST_P(EmptyResponsesTest, EveryCodeWithNothingInItLeavesTheTableStanding) {
    const TableCase& table = tables()[static_cast<std::size_t>(GetParam())];
    table_kit::Room room;
    room.gameType = table.gameType;
    room.enableJar = true;
    this->room(room);
    ASSERT_NE((this->*table.open)(), nullptr) << table.name;

    std::vector<std::string> codes;
    for (const auto& row : dispatchtest::everyServerCode()) codes.push_back(row.code);
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        serverSends(code, table_kit::tree());
        serverSendsParams(code, table_kit::tree());
        step(3);
    }
    advance(20);
}

INSTANTIATE_TEST_SUITE_P(Tables, EmptyResponsesTest, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(tables()[static_cast<std::size_t>(info.param)].name);
                         });

}  // namespace
