/*
 * Splits a line into tokens and hands them out through a cursor. A taking method checks the kind
 * of the next token and moves the cursor only when it fits, so a parser can try one form after
 * another on the same token. Calling tokenize again starts over with the new line.
 */
#include "scripted_session/ScriptLine.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace scripted_session {

bool ScriptLine::tokenize(const std::string& text, std::string& error) {
    tokens_.clear();
    next_ = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (c == '#') {
            break;
        } else if (c == '=') {
            tokens_.push_back({Token::Kind::kEquals, "="});
            ++at;
        } else if (c == '"') {
            std::string value;
            ++at;
            bool closed = false;
            while (at < text.size()) {
                const char d = text[at++];
                if (d == '"') {
                    closed = true;
                    // An empty pair of quotes still makes a token, with empty text.
                    break;
                }
                if (d == '\\' && at < text.size()) {
                    const char e = text[at++];
                    value += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    value += d;
                }
            }
            if (!closed) {
                error = "a string without its closing quote";
                return false;
            }
            tokens_.push_back({Token::Kind::kString, value});
        } else {
            std::string word;
            // The first character is known to be none of these stops, so the loop takes at least
            // one and the outer loop moves on. A word needs no space before a stop: c=abc gives
            // three tokens, and abc#x gives abc and a comment.
            while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != '=' &&
                   text[at] != '"' && text[at] != '#') {
                word += text[at++];
            }
            tokens_.push_back({Token::Kind::kWord, word});
        }
    }
    return true;
}

std::optional<std::string> ScriptLine::word() {
    if (atEnd() || tokens_[next_].kind != Token::Kind::kWord) return std::nullopt;
    return tokens_[next_++].text;
}

std::optional<std::string> ScriptLine::string() {
    if (atEnd() || tokens_[next_].kind != Token::Kind::kString) return std::nullopt;
    return tokens_[next_++].text;
}

std::optional<std::string> ScriptLine::value() {
    if (atEnd() || tokens_[next_].kind == Token::Kind::kEquals) return std::nullopt;
    return tokens_[next_++].text;
}

bool ScriptLine::equals() {
    if (atEnd() || tokens_[next_].kind != Token::Kind::kEquals) return false;
    ++next_;
    return true;
}

std::optional<double> ScriptLine::duration() {
    // Only a bare word counts: a quoted "5s" remains a string.
    if (atEnd() || tokens_[next_].kind != Token::Kind::kWord) return std::nullopt;
    auto seconds = parseDuration(tokens_[next_].text);
    if (seconds) ++next_;
    return seconds;
}

std::optional<double> parseDuration(const std::string& text) {
    double scale = 0;
    std::string number;
    // Tested before "s", because "250ms" ends in "s" too and would leave "250m", which is no
    // number.
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "ms") == 0) {
        scale = 0.001;
        number = text.substr(0, text.size() - 2);
    } else if (text.size() > 1 && text.back() == 's') {
        scale = 1;
        number = text.substr(0, text.size() - 1);
    } else {
        return std::nullopt;
    }
    // strtod would also accept leading spaces, a sign, "inf" and "nan"; asking for a digit or a
    // dot first keeps those out.
    if (number.empty() || !(std::isdigit(static_cast<unsigned char>(number[0])) || number[0] == '.'))
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // The whole number must be used up, so "1.2.3s" is refused. The limit applies after scaling
    // and is inclusive: 86400s passes, 86401s does not, and 250ms gives 0.25.
    if (*end != '\0' || !std::isfinite(value) || value < 0 || value * scale > 86400) return std::nullopt;
    return value * scale;
}

}  // namespace scripted_session
