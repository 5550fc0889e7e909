#pragma once

#include <memory>
#include <vector>

#include "TableKit.h"
#include "4_net/GameTransition.h"
#include "5_services/ScreenFactory.h"
#include "engine/base/Director.h"
#include "engine/node/Scene.h"
#include "7_wire/connection_object.h"
#include "3_table/GameBaseScreen.h"
#include "3_table/seat/UserInfo.h"

// The smallest table screen: the base's furniture, seats added by the test, the common responses handled
// the way every table screen handles them, and a record of the codes it took.
class TestTable : public GameBaseScreen {
public:
    static constexpr const char* kSceneName = "TestTable";
    static engine::Scene* createScene() { return screen_factory::createScene<TestTable>(); }
    static TestTable* create() { return screen_factory::create<TestTable>(); }

    bool init() override {
        if (!GameBaseScreen::init()) return false;
        scheduleUpdate();
        return true;
    }

    void update(float dt) override {
        updateSpinnerTimer(dt);
        GameTransition::getInstance()->consumeResponseFor(this);
    }

    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj) {
        if (!handleCommonResponse(cmd, obj)) return false;
        taken.push_back(cmd);
        return true;
    }

    bool jarWinShownToEveryone() const override { return everyoneSeesJarWin; }

    // Seats a player at one of four places around the table.
    UserInfo* seat(int position, int userId, const std::string& username, int64_t gold,
                   const std::string& fullname = "") {
        UserInfo* s = UserInfo::initUserInfo(position, userId, username, gold, 0, "", 0, fullname, 0, 0);
        static const engine::Vec2 places[4] = {{640, 120}, {1150, 400}, {640, 600}, {130, 400}};
        s->setPosition(places[position % 4]);
        s->setName("seat" + std::to_string(position));
        addChild(s, 10);
        return s;
    }

    std::vector<std::string> taken;
    bool everyoneSeesJarWin = true;
};
