// The built-in steps of a script.
#include <map>
#include <utility>
#include <vector>

#include "desktop/ScreenQuery.h"
#include "engine/base/Director.h"
#include "engine/testing/Input.h"
#include "engine/ui/TextField.h"
#include "localserver/LocalServer.h"
#include "scripted_session/RequestText.h"
#include "scripted_session/ScriptStep.h"
#include "scripted_session/ShotStep.h"
#include "sfs2x/protocol/Message.h"

namespace scripted_session {
namespace {

using Progress = ScriptStep::Progress;

// Takes the optional duration at the end of a step's line, so it has to come after the step's own
// arguments. Without one the step keeps the timeout it was made with. Another kind of token stays
// unread, and parseScript then reports it as unexpected.
std::unique_ptr<ScriptStep> withTimeout(std::unique_ptr<ScriptStep> step, ScriptLine& line) {
    if (auto seconds = line.duration()) step->timeout = *seconds;
    return step;
}

// Polls once a frame for an exact match of the running scene's name. If that scene is already
// running, the step is done at its first check.
class WaitScene : public ScriptStep {
public:
    explicit WaitScene(std::string name) : name_(std::move(name)) {}
    Progress advance(StepContext&, std::string&) override {
        return platform::sceneName(engine::Director::getInstance()->getRunningScene()) == name_
                   ? Progress::kDone
                   : Progress::kWaiting;
    }
    std::string waitingFor() const override { return "scene " + name_; }

private:
    std::string name_;
};

// Done at the first frame in which the path finds a visible node, and it does nothing to that
// node; Tap uses the same lookup and then acts.
class WaitNode : public ScriptStep {
public:
    explicit WaitNode(std::string path) : path_(std::move(path)) {}
    Progress advance(StepContext&, std::string&) override {
        return platform::findVisibleNode(path_) ? Progress::kDone : Progress::kWaiting;
    }
    std::string waitingFor() const override { return "node " + path_; }

private:
    std::string path_;
};

// Looks for the text on the screen as a whole, with no node named; showsText decides what counts
// as a match.
class WaitText : public ScriptStep {
public:
    explicit WaitText(std::string text) : text_(std::move(text)) {}
    Progress advance(StepContext&, std::string&) override {
        return platform::showsText(text_) ? Progress::kDone : Progress::kWaiting;
    }
    std::string waitingFor() const override { return "text \"" + text_ + "\""; }

private:
    std::string text_;
};

// Lets the game run for a while.
class WaitTime : public ScriptStep {
public:
    // The timeout is kept a second past the wait itself, or the runner would fail a long one: with
    // the default of 10, "wait 30s" would time out, while here it gets 31.
    explicit WaitTime(double seconds) : seconds_(seconds) { timeout = seconds + 1; }
    Progress advance(StepContext& context, std::string&) override {
        // The wait counts from the first check, not from the reading of the script. First checked
        // at 7.0, "wait 2s" ends with the first frame at or after 9.0. Virtual time starts at 0,
        // so -1 can mark a wait that has not begun.
        if (start_ < 0) start_ = context.now;
        return context.now - start_ >= seconds_ ? Progress::kDone : Progress::kWaiting;
    }
    std::string waitingFor() const override { return std::to_string(seconds_) + " s to pass"; }

private:
    double seconds_;
    double start_ = -1;
};

// Waits until the node is visible, then taps the centre of it as a finger would.
class Tap : public ScriptStep {
public:
    explicit Tap(std::string path) : path_(std::move(path)) {}
    Progress advance(StepContext&, std::string&) override {
        engine::Node* node = platform::findVisibleNode(path_);
        if (!node) return Progress::kWaiting;
        engine::testing::tap(node);
        // Done as soon as the tap is sent, whatever it leads to. The runner draws another frame
        // before it advances the next step, and a wait step can then check the effect.
        return Progress::kDone;
    }
    std::string waitingFor() const override { return "node " + path_ + " to tap"; }

private:
    std::string path_;
};

// Taps a text field and types into it with the keyboard.
class Type : public ScriptStep {
public:
    Type(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {}
    Progress advance(StepContext&, std::string& failure) override {
        engine::Node* node = platform::findVisibleNode(path_);
        if (!node) return Progress::kWaiting;
        auto* field = dynamic_cast<engine::ui::TextField*>(node);
        // A visible node of the wrong type fails at once, as more waiting is no use; only a
        // missing node is waited for.
        if (!field) {
            failure = path_ + " is not a text field";
            return Progress::kFailed;
        }
        engine::testing::tap(field);
        // The tap may have attached the field to the keyboard already; this covers the case where
        // it did not, before the text goes in. Nothing here clears the field first.
        if (!field->getAttachWithIME()) field->attachWithIME();
        field->insertText(text_);
        return Progress::kDone;
    }
    std::string waitingFor() const override { return "text field " + path_; }

private:
    std::string path_;
    std::string text_;
};

// Needs nothing on the screen, so it is done at its first check.
class Back : public ScriptStep {
public:
    Progress advance(StepContext&, std::string&) override {
        engine::testing::pressBackKey();
        return Progress::kDone;
    }
    // A timeout does not get to show this, but the runner's frame limit can, when it is reached
    // with this step next in line.
    std::string waitingFor() const override { return "the back key"; }
};

// Writes the screen in the middle of a script, as the runner does on a failure. Without an output
// stream the step still counts as done.
class Dump : public ScriptStep {
public:
    Progress advance(StepContext& context, std::string&) override {
        if (context.out) platform::dumpScreen(*context.out);
        return Progress::kDone;
    }
    std::string waitingFor() const override { return "the dump"; }
};

// A request of the command (with every key = value) reached the local server.
class ExpectRequest : public ScriptStep {
public:
    ExpectRequest(std::string command, std::vector<std::pair<std::string, std::string>> fields)
        : command_(std::move(command)), fields_(std::move(fields)) {}

    Progress advance(StepContext& context, std::string& failure) override {
        if (!context.server) {
            failure = "expect needs the local server (--server)";
            return Progress::kFailed;
        }
        // Expectations are counted by their words. The first "expect request tc" asks for one
        // matching request and the second asks for two, so one request cannot meet both. Other
        // fields, or the same fields in another order, make other words with a count of their own,
        // so the same request may meet both of those.
        const std::size_t count = context.expectationsMet[waitingFor()] + 1;
        // The wait is 0 ms because the step is asked again after the next frame; a longer one
        // would hold up the game that has to send the request.
        auto found = context.server->WaitFor([this](const auto& request) { return matches(request); },
                                             std::chrono::milliseconds(0), count);
        if (!found) return Progress::kWaiting;
        // Stored only once the request is found, so polling again over many frames asks for the
        // same count.
        context.expectationsMet[waitingFor()] = count;
        return Progress::kDone;
    }

    // Serves as the key in expectationsMet as well as the message, so a change of wording here
    // must still tell different expectations apart.
    std::string waitingFor() const override {
        std::string words = "a request \"" + command_ + "\"";
        for (std::size_t i = 0; i < fields_.size(); ++i)
            words += (i == 0 ? " with " : ", ") + fields_[i].first + " = " + fields_[i].second;
        return words;
    }

private:
    // A request without parameters does not match, even when the script names no fields. All
    // fields given must match; other parameters in the request are ignored.
    bool matches(const localserver::ReceivedRequest& request) const {
        namespace Protocol = Sfs2X::Protocol;
        if (!request.params) return false;
        const bool login = request.controller == Protocol::kSystemController && request.action == Protocol::kActionLogin;
        const bool extension = request.controller == Protocol::kExtensionController;
        // "login" in a script stands for the system login, which is known by its controller and
        // action; other names are compared with the command of an extension request.
        if (!(login ? command_ == "login" : extension && request.command == command_)) return false;
        auto custom = login ? request.params->GetSFSObject("p") : nullptr;
        for (const auto& [key, expected] : fields_) {
            auto data = request.params->GetData(key);
            // A login can carry custom parameters in the nested object "p", so a key not found at
            // the top is looked up there. The top level wins when both have it.
            if (!data && custom) data = custom->GetData(key);
            const auto text = data ? valueText(*data) : std::nullopt;
            // Compares text, not types: "c = 5" matches the integer 5 and the string "5" alike.
            // Missing keys, lists and objects have no text and fail the match.
            if (!text || *text != expected) return false;
        }
        return true;
    }

    std::string command_;
    std::vector<std::pair<std::string, std::string>> fields_;
};

// The HTTP counterpart of ExpectRequest, with the same counting by words. Its words start
// differently, so the two kinds share the map without mixing their counts. "GET /a" and "/a"
// without a method count separately.
class ExpectHttp : public ScriptStep {
public:
    ExpectHttp(std::string method, std::string path) : method_(std::move(method)), path_(std::move(path)) {}
    Progress advance(StepContext& context, std::string& failure) override {
        if (!context.server) {
            failure = "expect needs the local server (--server)";
            return Progress::kFailed;
        }
        const std::size_t count = context.expectationsMet[waitingFor()] + 1;
        auto found = context.server->WaitForHttp(
            [this](const auto& request) {
                // The path must be equal as a whole; an empty method accepts whichever one was
                // used.
                return request.path == path_ && (method_.empty() || request.method == method_);
            },
            std::chrono::milliseconds(0), count);
        if (!found) return Progress::kWaiting;
        context.expectationsMet[waitingFor()] = count;
        return Progress::kDone;
    }
    std::string waitingFor() const override {
        return "an HTTP request " + (method_.empty() ? std::string() : method_ + " ") + path_;
    }

private:
    std::string method_;
    std::string path_;
};

std::unique_ptr<ScriptStep> parseWait(ScriptLine& line, std::string& error) {
    // Tried first because a duration is a bare word too, which word() would take. It has no
    // timeout of its own: in "wait 2s 5s" the second duration is left over and makes the line an
    // error.
    if (auto seconds = line.duration()) return std::make_unique<WaitTime>(*seconds);
    const auto what = line.word();
    if (what == std::optional<std::string>("scene")) {
        if (auto name = line.value()) return withTimeout(std::make_unique<WaitScene>(*name), line);
        error = "wait scene needs the scene's name";
    } else if (what == std::optional<std::string>("node")) {
        if (auto path = line.value()) return withTimeout(std::make_unique<WaitNode>(*path), line);
        error = "wait node needs a name path";
    } else if (what == std::optional<std::string>("text")) {
        // Only a quoted text will do here, while scene and node take a bare word as well.
        if (auto text = line.string()) return withTimeout(std::make_unique<WaitText>(*text), line);
        error = "wait text needs a quoted text";
    } else {
        error = "wait takes scene NAME, node PATH, text \"TEXT\" or a duration such as 2s";
    }
    return nullptr;
}

std::unique_ptr<ScriptStep> parseTap(ScriptLine& line, std::string& error) {
    // The first word or string is the path whatever it looks like, so "tap 5s" looks for a node
    // named 5s with the default timeout.
    if (auto path = line.value()) return withTimeout(std::make_unique<Tap>(*path), line);
    error = "tap needs a name path";
    return nullptr;
}

std::unique_ptr<ScriptStep> parseType(ScriptLine& line, std::string& error) {
    auto path = line.value();
    auto text = line.string();
    if (path && text) return withTimeout(std::make_unique<Type>(*path, *text), line);
    error = "type needs a name path and a quoted text";
    return nullptr;
}

std::unique_ptr<ScriptStep> parseExpect(ScriptLine& line, std::string& error) {
    const auto kind = line.word();
    if (kind == std::optional<std::string>("http")) {
        std::string method;
        auto first = line.value();
        // Only these two, in capitals, are read as a method. In "expect http PUT /a" the word PUT
        // is taken for the path and refused, as it does not start with '/'.
        if (first && (*first == "GET" || *first == "POST")) {
            method = *first;
            first = line.value();
        }
        if (first && !first->empty() && (*first)[0] == '/')
            return withTimeout(std::make_unique<ExpectHttp>(method, *first), line);
        error = "expect http needs a path starting with '/'";
        return nullptr;
    }
    if (kind != std::optional<std::string>("request")) {
        error = "expect takes request CMD [KEY = VALUE ...] or http [GET|POST] PATH";
        return nullptr;
    }
    auto command = line.value();
    if (!command) {
        error = "expect request needs the command";
        return nullptr;
    }
    std::vector<std::pair<std::string, std::string>> fields;
    for (;;) {
        const ScriptLine::Token* next = line.peek();
        // Something that reads as a duration where a key could stand ends the pairs and is left
        // for withTimeout. In "expect request tc c = abc 5s" the pair is c and abc, and 5s is the
        // timeout; in "c = 5s" it comes after "=" and so is the value.
        if (!next || parseDuration(next->text)) break;
        auto key = line.value();
        // Stops at the first part that is missing, so "c abc" and "c =" both end in the error
        // below.
        auto value = key && line.equals() ? line.value() : std::nullopt;
        if (!value) {
            error = "expect request takes KEY = VALUE pairs after the command";
            return nullptr;
        }
        fields.emplace_back(*key, *value);
    }
    return withTimeout(std::make_unique<ExpectRequest>(*command, std::move(fields)), line);
}

// The map is built on the first call, so a step can be registered even from a static initializer
// in another source file, whatever order those run in. Parsers for steps without arguments ignore
// the line, and parseScript reports any words after them.
std::map<std::string, StepParser>& registry() {
    static std::map<std::string, StepParser> steps = {
        {"wait", parseWait},
        {"tap", parseTap},
        {"type", parseType},
        {"back", [](ScriptLine&, std::string&) { return std::make_unique<Back>(); }},
        {"expect", parseExpect},
        {"dump", [](ScriptLine&, std::string&) { return std::make_unique<Dump>(); }},
        {"shot", parseShot},
    };
    return steps;
}

}  // namespace

// A word that is already there gets the new parser, built-in steps included.
void registerStep(const std::string& word, StepParser parser) {
    registry()[word] = std::move(parser);
}

// The pointer leads into the registry and stays good when more steps are added, since a std::map
// does not move its entries. Words are matched exactly, with case.
const StepParser* findStep(const std::string& word) {
    auto found = registry().find(word);
    return found == registry().end() ? nullptr : &found->second;
}

}  // namespace scripted_session
