#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/files/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/network/HttpClient.h"
#include "engine/testing/FrameClock.h"
#include "engine/testing/Input.h"

namespace uitest {

// A director with a 1280 x 720 view running an empty scene, a fresh resource folder as the only place
// files are found, and the log captured. Everything is put back after each test.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-ui-XXXXXX").string();
        folder_ = std::string(::mkdtemp(pattern.data())) + "/";
        files()->setDefaultResourceRootPath(folder_);
        files()->setSearchPaths({});
        engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });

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
        director_->getTextureCache()->unbindAllImageAsync();  // no callback outlives its test
        // Transfers still under way (a picture from a closed port) are stopped and answered in the frame
        // below, so no request or transfer thread outlives its test.
        engine::network::HttpClient::destroyInstance();
        director_->startAnimation();
        engine::testing::stepFrames(1);
        director_->startAnimation();
        director_->end();
        director_->mainLoop(0);
        director_->getTextureCache()->removeAllTextures();
        engine::SpriteFrameCache::destroyInstance();
        engine::setLogSink(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Runs frames until `done` holds, for results that another thread hands over; gives up after five
    // seconds of wall time. The short pause is for the other thread, not for the frames.
    template <class Condition>
    bool stepFramesUntil(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::testing::stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

    std::string path(const std::string& name) const { return folder_ + name; }

    void writeFile(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::ofstream(path(name), std::ios::binary) << content;
    }

    // A real PNG file of the given size.
    void writePng(const std::string& name, int width, int height) const {
        engine::Image image;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4, 200);
        ASSERT_TRUE(image.initWithRGBAData(std::move(pixels), width, height, true));
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        ASSERT_TRUE(image.saveToFile(path(name), false));
    }

    // A sheet in the usual property-list form (format 2) with frames given as
    // {name, "{{x,y},{w,h}}", rotated, "{ox,oy}", "{sw,sh}"}.
    struct SheetFrame {
        std::string name;
        std::string frame;
        bool rotated;
        std::string offset;
        std::string sourceSize;
    };
    // `extraMetadata` is added to the metadata dictionary as it stands (for example a "standin" key).
    void writeSheet(const std::string& name, const std::string& texture, const std::vector<SheetFrame>& frames,
                    const std::string& extraMetadata = "") const {
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
            "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
        for (const SheetFrame& f : frames) {
            xml += "<key>" + f.name + "</key>\n<dict>\n<key>frame</key><string>" + f.frame +
                   "</string>\n<key>offset</key><string>" + f.offset + "</string>\n<key>rotated</key>" +
                   (f.rotated ? "<true/>" : "<false/>") + "\n<key>sourceSize</key><string>" + f.sourceSize +
                   "</string>\n</dict>\n";
        }
        xml +=
            "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
            "<key>textureFileName</key><string>" +
            texture + "</string>\n" + extraMetadata + "</dict>\n</dict>\n</plist>\n";
        writeFile(name, xml);
    }

    bool logged(const std::string& fragment) const {
        for (const std::string& line : logLines_) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    std::string folder_;
    std::vector<std::string> logLines_;
    engine::Director* director_ = nullptr;
    engine::Scene* scene_ = nullptr;
};

}  // namespace uitest
