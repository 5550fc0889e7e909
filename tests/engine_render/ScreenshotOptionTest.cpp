/*
 * Starts the built client through the shell, asks it for screenshots by option or by script step,
 * and checks the PNG files it leaves behind. Each run is judged by its exit code, and the saved
 * pictures by their size, which must equal the frame size asked for. Messages are looked for in
 * standard output, since standard error is thrown away. Exit code 0 stands for a run that did what
 * was asked, 1 for a shot whose tick never came, and 2 for a malformed option or script.
 */
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "RenderFixture.h"

namespace rendertest {
namespace {

// Reads until the child closes its output and only then calls pclose, which waits for the child
// and yields its status. exitCode becomes -1 when the pipe cannot be opened or the child did not
// exit by itself, for example when a signal ended it.
std::string run(const std::string& command, int& exitCode) {
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pipe ? ::pclose(pipe) : -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

class ScreenshotOption : public RenderFixture {};

TEST_F(ScreenshotOption, TheDesktopClientSavesTheFrameOfTheTickAsked) {
    const std::string shot = path("shots/lobby.png");
    std::filesystem::create_directories(path("shots"));
    int exitCode = -1;
    const std::string output =
        run(std::string(TOLVAREK_EXECUTABLE) + " --frames 3 --frame-size 320x180 --writable " + folder_ +
                " --screenshot-at 1:" + shot + " 2>/dev/null",
            exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(shot)) << output;
    EXPECT_EQ(image.getWidth(), 320);
    EXPECT_EQ(image.getHeight(), 180);

    // A tick the run never reaches is reported and fails the run.
    const std::string late = run(std::string(TOLVAREK_EXECUTABLE) + " --frames 2 --writable " + folder_ +
                                     " --screenshot-at 5:" + path("shots/late.png") + " 2>/dev/null",
                                 exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(late.find("late.png not written"), std::string::npos) << late;
    EXPECT_FALSE(std::filesystem::exists(path("shots/late.png")));
    run(std::string(TOLVAREK_EXECUTABLE) + " --screenshot-at soon 2>/dev/null", exitCode);
    EXPECT_EQ(exitCode, 2);
}

TEST_F(ScreenshotOption, AScriptsShotStepSavesTheFrameItReached) {
    writeFile("road.script", "wait 0.2s\nshot shots/first.png\nwait 0.1s\nshot shots/second.png\n");
    int exitCode = -1;
    // The script names its pictures by relative paths, so the shell enters the folder first; the
    // checks below look for them there.
    const std::string output = run("cd " + folder_ + " && " + std::string(TOLVAREK_EXECUTABLE) +
                                       " --script road.script --fast --frame-size 200x100 --writable " +
                                       folder_ + " 2>/dev/null",
                                   exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_NE(output.find("screenshot shots/first.png"), std::string::npos) << output;
    for (const char* name : {"shots/first.png", "shots/second.png"}) {
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(path(name))) << name << "\n" << output;
        EXPECT_EQ(image.getWidth(), 200);
        EXPECT_EQ(image.getHeight(), 100);
    }
    // A shot step without a file name is a script error, hence 2 and not 1.
    writeFile("bad.script", "shot\n");
    run("cd " + folder_ + " && " + std::string(TOLVAREK_EXECUTABLE) + " --script bad.script --fast 2>/dev/null",
        exitCode);
    EXPECT_EQ(exitCode, 2);
}

}  // namespace
}  // namespace rendertest
