// Cost of one engine frame over a scene the size of a busy table screen: 2,000 nodes in groups, 500 of
// them running actions (moves, turns, fades, eased and sequenced, all repeating), 100 with per-frame
// updates and 100 with keyed callbacks. The drawing variant makes the nodes sprites of a card picture and
// labels, and draws every frame into the desktop's EGL view at 1280 x 720 (Mesa's software driver); a
// frame of 60 per second has 16.7 ms.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "desktop/DesktopGLView.h"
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

// The leaves of the scene: plain nodes, or what a table screen draws (cards and, one in ten, labels).
enum class Leaves { PLAIN, DRAWN };

Node* makeLeaf(Leaves leaves, int i, const std::string& card) {
    if (leaves == Leaves::PLAIN) return i < kUpdating ? Counter::create() : Node::create();
    if (i % 10 == 0) return Label::createWithSystemFont("Tiến lên " + std::to_string(i), "Arial", 16);
    return Sprite::create(card);
}

// A card picture (40 x 60, a light face with a dark border) in the temporary folder.
std::string writeCardPicture() {
    const std::string file = (std::filesystem::temp_directory_path() / "bench_card.png").string();
    std::vector<unsigned char> rgba(40 * 60 * 4, 255);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 2 || x > 37 || y < 2 || y > 57)
                for (int c = 0; c < 3; ++c) rgba[static_cast<std::size_t>((y * 40 + x) * 4 + c)] = 40;
    Image* image = new Image();
    image->initWithRGBAData(std::move(rgba), 40, 60, true);
    image->saveToFile(file, false);
    image->release();
    return file;
}

Scene* buildScene(Leaves leaves = Leaves::PLAIN) {
    const std::string card = leaves == Leaves::DRAWN ? writeCardPicture() : std::string();
    Scene* scene = Scene::create();
    std::vector<Node*> groups;
    for (int g = 0; g < kGroups; ++g) {
        Node* group = Node::create();
        group->setCascadeOpacityEnabled(true);
        scene->addChild(group, g % 3);
        groups.push_back(group);
    }
    for (int i = 0; i < kNodes - kGroups; ++i) {
        Node* node = makeLeaf(leaves, i, card);
        if (leaves == Leaves::PLAIN) node->setContentSize(Size(40, 60));
        node->setPosition(static_cast<float>(i % 64) * 20, static_cast<float>(i / 64) * 12);
        groups[static_cast<size_t>(i % kGroups)]->addChild(node, i % 5);
        if (i < kUpdating && leaves == Leaves::PLAIN) node->scheduleUpdate();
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

// The same scene of cards and labels, drawn every frame.
void BM_FrameWith2000NodesDrawn(benchmark::State& state) {
    Director* director = Director::getInstance();
    platform::DesktopGLView* view = platform::DesktopGLView::create("bench", Size(1280, 720));
    if (!view) {
        state.SkipWithError("no EGL device can be created, nothing can be drawn");
        return;
    }
    director->setGLView(view);
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_HEIGHT);
    director->runWithScene(buildScene(Leaves::DRAWN));
    director->mainLoop(1.0f / 60);
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
    }
    state.SetLabel(view->rendererName());
    director->end();
    director->mainLoop(0);
}
BENCHMARK(BM_FrameWith2000NodesDrawn)->Unit(benchmark::kMillisecond);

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
