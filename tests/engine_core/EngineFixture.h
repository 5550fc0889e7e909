#pragma once

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/testing/FrameClock.h"

namespace enginetest {

// A director with a 1280 x 720 view and a running empty scene; ended and purged after each test so that no
// schedule, action or object outlives it.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director_ = engine::Director::getInstance();
        director_->startAnimation();
        director_->setGLView(engine::GLView::createWithDesign("test", engine::Size(1280, 720),
                                                              engine::Size(1280, 720),
                                                              engine::ResolutionPolicy::FIXED_HEIGHT));
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        engine::testing::stepFrames(1);
    }

    void TearDown() override {
        director_->startAnimation();
        director_->end();
        director_->mainLoop(0);
    }

    engine::Director* director_ = nullptr;
    engine::Scene* scene_ = nullptr;
};

}  // namespace enginetest
