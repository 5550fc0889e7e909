#pragma once

#include <optional>
#include <string>
#include <vector>

namespace scripted_session {

// The words of one script line: bare words, quoted strings ("..." with \" \\ \n escapes) and "=", with
// '#' starting a comment outside quotes. Steps take their arguments from it in order.
class ScriptLine {
public:
    struct Token {
        enum class Kind { kWord, kString, kEquals };
        Kind kind;
        std::string text;
    };

    // False (with `error`) for a string without its closing quote.
    bool tokenize(const std::string& text, std::string& error);

    bool atEnd() const { return next_ >= tokens_.size(); }
    const Token* peek() const { return atEnd() ? nullptr : &tokens_[next_]; }
    // The next bare word, or nullopt (nothing is taken).
    std::optional<std::string> word();
    // The next quoted string, or nullopt.
    std::optional<std::string> string();
    // The next word or string, or nullopt.
    std::optional<std::string> value();
    bool equals();
    // A final duration such as "5s", "250ms" or "1.5s" (seconds); nullopt when the next word is not one.
    std::optional<double> duration();

private:
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
};

// "5s", "250ms", "1.5s" in seconds; nullopt for anything else (and for negative or absurd lengths).
std::optional<double> parseDuration(const std::string& text);

}  // namespace scripted_session
