/*
 * Implements the screenshot step: parseShot() builds it from a script line, and advance() finishes
 * or fails in a single call, never asking to be run again.
 */
#include "scripted_session/ShotStep.h"

#include <filesystem>

#include "engine/render/FrameCapture.h"

namespace scripted_session {

ScriptStep::Progress ShotStep::advance(StepContext& context, std::string& failure) {
    const std::filesystem::path folder = std::filesystem::path(file_).parent_path();
    std::error_code ignored;
    // "out/a.png" needs the folder "out", while plain "a.png" has an empty parent and skips this.
    // A folder error is not reported here; the save below decides the outcome.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    if (!engine::saveFrameAsPng(file_)) {
        failure = "the screenshot " + file_ + " cannot be saved (no frame is drawn, or the file cannot be written)";
        return Progress::kFailed;
    }
    if (context.out) *context.out << "screenshot " << file_ << "\n";
    return Progress::kDone;
}

std::unique_ptr<ScriptStep> parseShot(ScriptLine& line, std::string& error) {
    auto file = line.value();
    if (!file || file->empty()) {
        error = "shot takes the name of the PNG file to write";
        return nullptr;
    }
    return std::make_unique<ShotStep>(*file);
}

bool takesScreenshots(const Script& script) {
    for (const auto& step : script.steps) {
        // One match is enough, so the search stops there.
        if (dynamic_cast<const ShotStep*>(step.get())) return true;
    }
    return false;
}

}  // namespace scripted_session
