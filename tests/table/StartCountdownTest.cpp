// The start countdown of the room status on every table that shows one (Tiến lên, Sâm, Ba cây): it counts
// the seconds of the configuration down, and started at 0 (before the configuration came) there is nothing
// to count, so it hides at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TableKit.h"
#include "2_games/bacay/BacayScreen.h"
#include "2_games/sam/SamScreen.h"
#include "2_games/tienlen/TLMNScreen.h"
#include "6_state/game_config.h"

namespace {

class StartCountdownTest : public table_kit::TableTest {
protected:
    void TearDown() override {
        game_config::STARTGAMECOUNTDOWNSECONDS = 0;
        table_kit::TableTest::TearDown();
    }
};

TEST_F(StartCountdownTest, CountsDownAndHidesAtOnceWhenStartedAtZero) {
    struct Table {
        const char* name;
        std::function<void()> open;
    };
    const Table tables[] = {
        {"Tiến lên", [this] { open<TLMNScreen>(); }},
        {"Sâm", [this] { open<SamScreen>(); }},
        {"Ba cây", [this] { open<BacayScreen>(); }},
    };
    struct Case {
        int seconds;
        float after;
        const char* shown;  // the countdown's text then, or null when it is hidden
    };
    const Case cases[] = {{3, 0.5f, "2"}, {3, 3.1f, nullptr}, {0, 0.05f, nullptr}};
    for (const Table& table : tables) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(table.name) + ", " + std::to_string(c.seconds) + " s, after " +
                         std::to_string(c.after));
            game_config::STARTGAMECOUNTDOWNSECONDS = c.seconds;
            table.open();
            serverSends("3n");
            ASSERT_TRUE(deliver());
            advance(c.after);
            EXPECT_TRUE(table_kit::isShown(find("statusText"))) << "the status text stays";
            if (c.shown) {
                EXPECT_EQ(textOf("statusCountdown"), c.shown);
            } else {
                EXPECT_EQ(find("statusCountdown"), nullptr);
            }
        }
    }
}

}  // namespace
