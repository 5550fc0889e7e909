/*
 * Builds a script from text, handing each line that has words to the parser registered for its
 * first word. Steps collect in a local script that replaces the caller's only after the last line
 * has parsed, so a failure leaves the caller's script as it was.
 */
#include "scripted_session/Script.h"

#include <fstream>
#include <sstream>

namespace scripted_session {

bool parseScript(const std::string& text, const std::string& file, Script& script, std::string& error) {
    Script parsed;
    parsed.file = file;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = file + ":" + std::to_string(number) + ": ";
        ScriptLine words;
        std::string problem;
        if (!words.tokenize(line, problem)) {
            error = where + problem;
            return false;
        }
        // Blank and comment lines make no step but still count, so the numbers match an editor's.
        if (words.atEnd()) continue;
        const auto name = words.word();
        const StepParser* parser = name ? findStep(*name) : nullptr;
        if (!parser) {
            // A line may start with a quoted string or "=", which gives no name; that token is
            // still unread, so peek() has it for the message.
            error = where + "unknown step " + (name ? *name : words.peek()->text);
            return false;
        }
        std::unique_ptr<ScriptStep> step = (*parser)(words, problem);
        if (!step) {
            error = where + problem;
            return false;
        }
        if (!words.atEnd()) {
            error = where + "unexpected \"" + words.peek()->text + "\" after the " + *name + " step";
            return false;
        }
        step->file = file;
        step->line = number;
        parsed.steps.push_back(std::move(step));
    }
    script = std::move(parsed);
    return true;
}

bool loadScript(const std::string& path, Script& script, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    std::ostringstream text;
    // An empty file gives an empty text, and so a script without steps, not an error.
    text << in.rdbuf();
    return parseScript(text.str(), path, script, error);
}

}  // namespace scripted_session
