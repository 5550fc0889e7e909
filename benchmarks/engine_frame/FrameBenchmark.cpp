// Cost of one engine frame over a scene the size of a busy table screen: 2,000 nodes in groups, 500 of
// them running actions (moves, turns, fades, eased and sequenced, all repeating), 100 with per-frame
// updates and 100 with keyed callbacks.

#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

using namespace engine;

constexpr int kNodes = 2000;
constexpr int kGroups = 40;
constexpr int kAnimated = 500;
constexpr int kUpdating = 100;
constexpr int kTimed = 100;

class Counter : public Node {
public:
    static Counter* create() { return createAutoreleased<Counter>(); }
    void update(float dt) override { total += dt; }
    float total = 0;
};

ActionInterval* loopFor(int i) {
    switch (i % 4) {
        case 0:
            return Sequence::create(MoveBy::create(0.5f, Vec2(20, 0)), MoveBy::create(0.5f, Vec2(-20, 0)));
        case 1:
            return RotateBy::create(1.0f, 90);
        case 2:
            return Sequence::create(EaseSineInOut::create(FadeTo::create(0.4f, 40)),
                                    FadeTo::create(0.4f, 255), DelayTime::create(0.1f));
        default:
            return Sequence::create(EaseBackOut::create(ScaleTo::create(0.3f, 1.2f)),
                                    ScaleTo::create(0.3f, 1.0f));
    }
}

Scene* buildScene() {
    Scene* scene = Scene::create();
    std::vector<Node*> groups;
    for (int g = 0; g < kGroups; ++g) {
        Node* group = Node::create();
        group->setCascadeOpacityEnabled(true);
        scene->addChild(group, g % 3);
        groups.push_back(group);
    }
    for (int i = 0; i < kNodes - kGroups; ++i) {
        Node* node = i < kUpdating ? Counter::create() : Node::create();
        node->setContentSize(Size(40, 60));
        node->setPosition(static_cast<float>(i % 64) * 20, static_cast<float>(i / 64) * 12);
        groups[static_cast<size_t>(i % kGroups)]->addChild(node, i % 5);
        if (i < kUpdating) node->scheduleUpdate();
        if (i >= kUpdating && i < kUpdating + kTimed) node->schedule([](float) {}, 0.25f, "tick");
        if (i >= kNodes - kGroups - kAnimated) node->runAction(RepeatForever::create(loopFor(i)));
    }
    return scene;
}

void BM_FrameWith2000NodesAnd500Actions(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->setGLView(
        GLView::createWithDesign("bench", Size(1920, 1080), Size(1280, 720), ResolutionPolicy::FIXED_HEIGHT));
    director->runWithScene(buildScene());
    director->mainLoop(1.0f / 60);
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
    }
    state.counters["actions"] =
        static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    director->end();
    director->mainLoop(0);
}
BENCHMARK(BM_FrameWith2000NodesAnd500Actions)->Unit(benchmark::kMicrosecond);

// The same scene, adding the draw-order walk an input dispatcher makes each frame.
void BM_DrawOrderWalkOf2000Nodes(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->setGLView(GLView::create("bench"));
    Scene* scene = buildScene();
    scene->retain();
    std::vector<Node*> order;
    order.reserve(kNodes + 1);
    for (auto _ : state) {
        order.clear();
        scene->visitInDrawOrder([&order](Node* node) { order.push_back(node); });
        benchmark::DoNotOptimize(order.data());
    }
    scene->cleanup();
    scene->release();
    director->end();
    director->mainLoop(0);
}
BENCHMARK(BM_DrawOrderWalkOf2000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
