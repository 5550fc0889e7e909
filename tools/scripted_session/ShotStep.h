#pragma once

#include <memory>
#include <string>

#include "scripted_session/Script.h"
#include "scripted_session/ScriptLine.h"
#include "scripted_session/ScriptStep.h"

namespace scripted_session {

// `shot FILE`: saves the frame just drawn as a PNG file (a relative name is taken from the current
// folder; missing folders are made). Fails when nothing is drawn (no GL context) or the file cannot be
// written.
class ShotStep : public ScriptStep {
public:
    explicit ShotStep(std::string file) : file_(std::move(file)) {}
    Progress advance(StepContext& context, std::string& failure) override;
    std::string waitingFor() const override { return "the screenshot " + file_; }

private:
    std::string file_;
};

std::unique_ptr<ScriptStep> parseShot(ScriptLine& line, std::string& error);

// Whether the script saves screenshots, so that its run has to draw.
bool takesScreenshots(const Script& script);

}  // namespace scripted_session
