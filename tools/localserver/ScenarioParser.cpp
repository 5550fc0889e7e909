/*
 * Reads the text form of a scenario into a `Scenario`, or a single typed value into its wrapper. A
 * lexer hands out tokens with one token of look-ahead, and a recursive-descent parser turns them
 * into settings, accounts, rules, pushes and HTTP routes. Payload blocks skip the tokens: they are
 * cut raw from the text and given to an encoder chosen by name. A mistake in the text is thrown as
 * an exception that carries its line, and the public functions turn that into a failed result with
 * a message. Lexer and parser refer to the caller's text and options, which must outlive them.
 */
#include "localserver/ScenarioParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "sfs2x/SFSArray.h"

namespace localserver {
namespace {

using Sfs2X::ISFSObject;
using Sfs2X::SFSDataWrapper;
using Sfs2X::SFSObject;
using Bytes = std::vector<std::uint8_t>;

// A fresh token is already the end token. `text` holds a string's content with quotes removed and
// escapes decoded, but a number's raw spelling, which is converted only when the parser knows the
// type it wants.
struct Token {
    enum class Kind { kEnd, kWord, kString, kNumber, kPunct };
    Kind kind = Kind::kEnd;
    std::string text;
    int line = 0;
};

class ParseError : public std::runtime_error {
public:
    ParseError(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

// Holds back at most one token. Once a token is held, `pos_` and `line_` already stand behind it,
// so a method that looks at the raw text has to deal with the held token first; hence the two
// branches in NextCharIs and TakeBlock.
class Lexer {
public:
    explicit Lexer(const std::string& text) : text_(text) {}

    // The reference is to the one held token and its content changes with the next read; copy what
    // must last longer.
    const Token& Peek() {
        if (!peeked_) {
            next_ = Read();
            peeked_ = true;
        }
        return next_;
    }

    Token Take() {
        Peek();
        peeked_ = false;
        return next_;
    }

    // Gives the line of the next token, not of the one last taken, and reads that token to find
    // out. Code that needs the line of a construct has to ask before taking its first token.
    int line() { return Peek().line; }

    // With nothing peeked: whether the next character (after blanks and comments) is `c`.
    bool NextCharIs(char c) {
        if (peeked_) return next_.kind == Token::Kind::kPunct && next_.text[0] == c;
        SkipBlanks();
        return pos_ < text_.size() && text_[pos_] == c;
    }

    // Takes a `{ ... }` block verbatim, braces balanced, strings in either quote and `#` comments
    // respected; returns its inside and sets `startLine` to the line the inside starts on.
    std::string TakeBlock(int& startLine) {
        if (peeked_) {
            // A held '{' has been read already, so `pos_` stands on the first character inside the
            // block.
            if (next_.text != "{") throw ParseError(next_.line, "expected '{'");
            peeked_ = false;
        } else {
            // Here the character is stepped over unchecked: the caller must have seen the '{'
            // through NextCharIs.
            SkipBlanks();
            ++pos_;
        }
        startLine = line_;
        const std::size_t start = pos_;
        int depth = 1;
        char quote = 0;
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            // Line ends are counted before quotes are looked at, so those that end an open quote
            // count too. The comment skip below stops one character short of the line end, which
            // lets this test see it.
            if (c == '\n') ++line_;
            if (quote != 0) {
                if (c == '\\') {
                    // The escaped character is skipped, so that `\"` does not close the string and
                    // let a brace inside it count.
                    ++pos_;
                } else if (c == quote || c == '\n') {
                    // A line end closes the quote as well, so a lone apostrophe hides braces only
                    // as far as the end of its line.
                    quote = 0;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '#') {
                while (pos_ + 1 < text_.size() && text_[pos_ + 1] != '\n') ++pos_;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}' && --depth == 0) {
                // The length is taken before `pos_` moves, so the closing brace is left out yet
                // passed over. With the text `{ab}`, `start` is 1 and `pos_` 3: two characters are
                // returned and reading goes on at 4.
                return text_.substr(start, pos_++ - start);
            }
        }
        // Names the line where the block opens, as the scan has run to the end of the text by now.
        throw ParseError(startLine, "block without its closing '}'");
    }

private:
    // A comment is skipped up to its line end but not over it, so the first branch counts that
    // line.
    void SkipBlanks() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else {
                return;
            }
        }
    }

    Token Read() {
        SkipBlanks();
        Token token;
        // Taken after the blanks, so it is the line of the token itself, not of the one before it.
        token.line = line_;
        if (pos_ >= text_.size()) return token;
        const char c = text_[pos_];
        if (c == '"') {
            token.kind = Token::Kind::kString;
            token.text = ReadString();
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+') {
            token.kind = Token::Kind::kNumber;
            // Letters are taken too, so that `0x1F` and `1e-5` are single tokens. `12abc` also
            // gets through as one, and is refused when Integer or Real converts it.
            while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                                           std::string("+-.").find(text_[pos_]) != std::string::npos)) {
                token.text += text_[pos_++];
            }
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            token.kind = Token::Kind::kWord;
            // With '-' and '.' allowed inside, `max-body` and a full message name with its dots
            // are single words.
            while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                                           text_[pos_] == '_' || text_[pos_] == '-' || text_[pos_] == '.')) {
                token.text += text_[pos_++];
            }
        } else if (std::string("{}[]:,").find(c) != std::string::npos) {
            token.kind = Token::Kind::kPunct;
            token.text = std::string(1, c);
            ++pos_;
        } else {
            throw ParseError(line_, std::string("unexpected character '") + c + "'");
        }
        return token;
    }

    // Starts on the opening quote. A string must close on its own line; a line break inside it is
    // written as `\n`.
    std::string ReadString() {
        const int startLine = line_;
        std::string out;
        ++pos_;
        while (pos_ < text_.size()) {
            char c = text_[pos_++];
            if (c == '"') return out;
            if (c == '\n') throw ParseError(startLine, "string without its closing quote");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character of the text leads to the same error as a missing
            // quote.
            if (pos_ >= text_.size()) break;
            c = text_[pos_++];
            switch (c) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case '0':
                    // Takes no further digits: `\012` is a zero byte followed by "12". The zero
                    // byte is kept, since the string carries its length.
                    out += '\0';
                    break;
                case 'x': {
                    if (pos_ + 2 > text_.size()) throw ParseError(line_, "\\x needs two hex digits");
                    const std::string hex = text_.substr(pos_, 2);
                    char* end = nullptr;
                    const long value = std::strtol(hex.c_str(), &end, 16);
                    // Checks that both characters were used: for `\x4g` the conversion stops after
                    // the 4 and the escape is refused, while `\x41` gives "A".
                    if (end != hex.c_str() + 2) throw ParseError(line_, "\\x needs two hex digits");
                    out += static_cast<char>(value);
                    pos_ += 2;
                    break;
                }
                default:
                    // Any other character stands for itself, which is how `\"` and `\\` work.
                    out += c;
                    break;
            }
        }
        throw ParseError(startLine, "string without its closing quote");
    }

    const std::string& text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool peeked_ = false;
    Token next_;
};

// Blanks may stand anywhere, even between the two digits of a byte: "4 1 42" collects the digits
// 4142 and gives the bytes 0x41 and 0x42. `out` is changed only after the whole text has been
// checked.
bool DecodeHex(const std::string& name, const std::string& text, Bytes& out, PayloadError& error) {
    (void)name;
    std::string digits;
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits += c;
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            error.message = std::string("not a hex digit: '") + c + "'";
            return false;
        }
    }
    if (digits.size() % 2 != 0) {
        error.message = "an odd number of hex digits";
        return false;
    }
    out.clear();
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::strtoul(digits.substr(i, 2).c_str(), nullptr, 16)));
    }
    return true;
}

// The server's own address in a body's text: ${game_host}, ${game_ip} (the IPv4 address as one number,
// highest byte first), ${game_port} and ${http_port}. False with `error` for an unknown placeholder.
bool FillAddress(const std::string& text, const ServerAddress& address, std::string& out, std::string& error) {
    out.clear();
    std::size_t at = 0;
    for (;;) {
        // Only "${" opens a placeholder; a '$' on its own is copied like other text.
        const std::size_t start = text.find("${", at);
        if (start == std::string::npos) break;
        const std::size_t end = text.find('}', start);
        if (end == std::string::npos) {
            error = "placeholder without its closing '}'";
            return false;
        }
        out += text.substr(at, start - at);
        const std::string name = text.substr(start + 2, end - start - 2);
        if (name == "game_host") {
            out += address.host;
        } else if (name == "game_ip") {
            unsigned long ip = 0;
            std::istringstream parts(address.host);
            std::string part;
            while (std::getline(parts, part, '.')) ip = ip * 256 + std::strtoul(part.c_str(), nullptr, 10);
            out += std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(ip)));
        } else if (name == "game_port") {
            out += std::to_string(address.gamePort);
        } else if (name == "http_port") {
            out += std::to_string(address.httpPort);
        } else {
            error = "unknown placeholder ${" + name + "}";
            return false;
        }
        // The search goes on in the source text, so an inserted value is not itself searched for
        // placeholders.
        at = end + 1;
    }
    out += text.substr(at);
    return true;
}

bool HasPlaceholder(const std::string& text) {
    return text.find("${") != std::string::npos;
}

// Each method reads one construct and leaves the first token after it untaken. Errors leave by
// exception, possibly with the scenario half filled, so the caller has to parse into an object it
// can throw away.
class Parser {
public:
    Parser(const std::string& text, const ParseOptions& options) : lexer_(text), options_(options) {}

    void ParseFile(Scenario& scenario) {
        while (lexer_.Peek().kind != Token::Kind::kEnd) Statement(scenario);
    }

    // The end check refuses input such as `INT 1 2`, which would otherwise pass as its first
    // value.
    boost::shared_ptr<SFSDataWrapper> ValueOnly() {
        auto value = Value();
        if (lexer_.Peek().kind != Token::Kind::kEnd) Fail("text after the value");
        return value;
    }

private:
    // Reports the line of the next token, so it fits best while the offending token is still
    // untaken. Integer and Real take theirs first and therefore throw with the line saved in it.
    [[noreturn]] void Fail(const std::string& what) { throw ParseError(lexer_.line(), what); }

    bool IsWord(const char* word) {
        const Token& token = lexer_.Peek();
        return token.kind == Token::Kind::kWord && token.text == word;
    }

    bool IsPunct(char c) {
        const Token& token = lexer_.Peek();
        return token.kind == Token::Kind::kPunct && token.text[0] == c;
    }

    void Expect(char c) {
        if (!IsPunct(c)) Fail(std::string("expected '") + c + "'");
        lexer_.Take();
    }

    std::string Word() {
        if (lexer_.Peek().kind != Token::Kind::kWord) Fail("expected a word");
        return lexer_.Take().text;
    }

    std::string String() {
        if (lexer_.Peek().kind != Token::Kind::kString) Fail("expected a quoted string");
        return lexer_.Take().text;
    }

    // Both bounds are inclusive. Base 0 lets the prefix choose the notation: `0x10` is 16, and
    // `010` is octal and gives 8.
    long long Integer(long long low, long long high) {
        if (lexer_.Peek().kind != Token::Kind::kNumber) Fail("expected a whole number");
        const Token token = lexer_.Take();
        // The conversion sets `errno` on overflow but does not reset it on success, so an old
        // value would look like a failure.
        errno = 0;
        char* end = nullptr;
        const long long value = std::strtoll(token.text.c_str(), &end, 0);
        // A leftover character means the token was not wholly a number, as with `1.5` or `12abc`.
        if (errno != 0 || *end != '\0') throw ParseError(token.line, "not a whole number: " + token.text);
        if (value < low || value > high) throw ParseError(token.line, "out of range: " + token.text);
        return value;
    }

    // The lexer starts a number only at a digit or a sign, so `0.5` reaches this point and `.5`
    // does not.
    double Real() {
        if (lexer_.Peek().kind != Token::Kind::kNumber) Fail("expected a number");
        const Token token = lexer_.Take();
        char* end = nullptr;
        const double value = std::strtod(token.text.c_str(), &end);
        if (*end != '\0') throw ParseError(token.line, "not a number: " + token.text);
        return value;
    }

    bool Bool() {
        const std::string word = Word();
        if (word == "true") return true;
        if (word == "false") return false;
        Fail("expected true or false");
    }

    // Commas are optional, also after the last element: `[1 2, 3,]` has three. `element` must take
    // at least one token or throw, or the loop would not end.
    template <typename T>
    std::vector<T> List(const std::function<T()>& element) {
        Expect('[');
        std::vector<T> values;
        while (!IsPunct(']')) {
            if (lexer_.Peek().kind == Token::Kind::kEnd) Fail("list without its closing ']'");
            values.push_back(element());
            if (IsPunct(',')) lexer_.Take();
        }
        lexer_.Take();
        // 65535 is the largest count that fits in 16 bits. The limit also holds for payloads
        // written as `[n n ..]`, but not for the other byte sources.
        if (values.size() > 0xFFFF) Fail("more than 65535 elements");
        return values;
    }

    // The bytes of a payload: hex "..", text "..", file "..", [n n ..], or a registered encoder.
    Bytes ByteSource() { return ByteSourceOrTemplate(nullptr); }

    // The same; with `bodyFor`, a text or encoder source that holds address placeholders (FillAddress)
    // becomes a template, checked now with a sample address and made again when the server starts.
    Bytes ByteSourceOrTemplate(std::function<std::string(const ServerAddress&)>* bodyFor) {
        if (IsPunct('[')) {
            // Signed and unsigned spellings are both accepted: -1 and 255 give the same byte,
            // 0xFF.
            auto values = List<long long>([this] { return Integer(-128, 255); });
            return Bytes(values.begin(), values.end());
        }
        // Saved before anything is taken, because most errors below are found when the lexer has
        // moved past the source.
        const int line = lexer_.line();
        const std::string kind = Word();
        if (kind == "file") {
            const std::string path = String();
            const std::string full =
                !path.empty() && path[0] == '/' ? path : options_.baseDirectory + "/" + path;
            // The content is used byte for byte. This branch returns before the template handling,
            // so placeholders in a file are not filled in.
            std::ifstream in(full, std::ios::binary);
            if (!in) throw ParseError(line, "cannot read " + full);
            return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        PayloadEncoder encoder;
        if (kind == "text") {
            encoder = [](const std::string&, const std::string& text, Bytes& out, PayloadError&) {
                out.assign(text.begin(), text.end());
                return true;
            };
        } else if (kind == "hex") {
            encoder = DecodeHex;
        } else {
            // `file`, `text` and `hex` are tested first, so an encoder registered under one of
            // these names is not reached.
            auto found = options_.encoders.find(kind);
            if (found == options_.encoders.end()) throw ParseError(line, "unknown payload kind " + kind);
            encoder = found->second;
        }
        std::string name;
        // The optional name stands between the kind and the block, as in `proto PB_Name { ... }`.
        // If a block or a string follows directly, the name stays empty and the encoder decides
        // whether it can do without.
        if (kind != "text" && !lexer_.NextCharIs('{') && lexer_.Peek().kind == Token::Kind::kWord) {
            name = lexer_.Take().text;
        }
        // A block's lines are the file's lines; a string is one line whatever escapes it holds.
        int blockLine = 0;
        const std::string text =
            kind != "text" && lexer_.NextCharIs('{') ? lexer_.TakeBlock(blockLine) : String();
        // Captures copies, because a template keeps this callable and runs it when the parser is
        // long gone.
        auto encode = [=](const std::string& filled, Bytes& out) {
            PayloadError error;
            if (encoder(name, filled, out, error)) return;
            const int errorLine = blockLine != 0 && error.line > 0 ? blockLine + error.line - 1 : line;
            throw ParseError(errorLine, kind + " payload: " + error.message);
        };
        Bytes out;
        // Without `bodyFor` a "${" is no placeholder, and the encoder gets it unchanged.
        if (!bodyFor || !HasPlaceholder(text)) {
            encode(text, out);
            return out;
        }
        // The trial run brings an unknown placeholder or a malformed payload to light at load
        // time, with its line. The bytes returned are those of the sample, until `bodyFor` makes
        // the real ones.
        ServerAddress sample;
        sample.gamePort = 1;
        sample.httpPort = 1;
        std::string filled, error;
        if (!FillAddress(text, sample, filled, error)) throw ParseError(line, error);
        encode(filled, out);
        *bodyFor = [encode, text](const ServerAddress& address) {
            std::string filled, ignored;
            Bytes bytes;
            // The result can be ignored: the same text was filled without error in the trial run,
            // and failure depends on the text, not the address.
            FillAddress(text, address, filled, ignored);
            try {
                encode(filled, bytes);
            } catch (const ParseError&) {
                // An encoder may refuse the real address though it took the sample. The body is
                // then empty, and no exception reaches the code that starts the server.
                bytes.clear();
            }
            return std::string(bytes.begin(), bytes.end());
        };
        return out;
    }

    // A key may be a word, a quoted string or a number, and a number is kept as spelled, so `0x1:
    // INT 5` has the key "0x1". Commas between entries are optional.
    boost::shared_ptr<ISFSObject> Object() {
        Expect('{');
        auto object = SFSObject::NewInstance();
        while (!IsPunct('}')) {
            const Token& token = lexer_.Peek();
            if (token.kind != Token::Kind::kWord && token.kind != Token::Kind::kString &&
                token.kind != Token::Kind::kNumber) {
                Fail("expected a key");
            }
            const std::string key = lexer_.Take().text;
            Expect(':');
            object->Put(key, Value());
            if (IsPunct(',')) lexer_.Take();
        }
        lexer_.Take();
        return object;
    }

    boost::shared_ptr<Sfs2X::ISFSArray> Array() {
        auto array = Sfs2X::SFSArray::NewInstance();
        // Going through List gives arrays its limit of 65535 elements; Object sets no such limit.
        auto elements = List<boost::shared_ptr<SFSDataWrapper>>([this] { return Value(); });
        for (auto& element : elements) array->Add(element);
        return array;
    }

    // Reads a type word and then the literal that this type calls for. Array and Object call back
    // into this method for their members, which is how values nest. The type words are
    // case-sensitive.
    boost::shared_ptr<SFSDataWrapper> Value() {
        using namespace Sfs2X;
        using Limits32 = std::numeric_limits<std::int32_t>;
        using Limits64 = std::numeric_limits<std::int64_t>;
        const std::string type = Word();
        auto shortValue = [this] { return static_cast<std::int16_t>(Integer(-32768, 32767)); };
        auto intValue = [this] {
            return static_cast<std::int32_t>(Integer(Limits32::min(), Limits32::max()));
        };
        // These bounds let every 64-bit number through; a larger one is caught by the `errno` test
        // in Integer.
        auto longValue = [this] {
            return static_cast<std::int64_t>(Integer(Limits64::min(), Limits64::max()));
        };
        if (type == "NULL") return boost::make_shared<SFSDataWrapper>(SFSDATATYPE_NULL, nullptr);
        if (type == "BOOL") return WrapValue<SFSDATATYPE_BOOL>(Bool());
        if (type == "BYTE") return WrapValue<SFSDATATYPE_BYTE>(static_cast<std::uint8_t>(Integer(-128, 255)));
        if (type == "SHORT") return WrapValue<SFSDATATYPE_SHORT>(shortValue());
        if (type == "INT") return WrapValue<SFSDATATYPE_INT>(intValue());
        if (type == "LONG") return WrapValue<SFSDATATYPE_LONG>(longValue());
        if (type == "FLOAT") return WrapValue<SFSDATATYPE_FLOAT>(static_cast<float>(Real()));
        if (type == "DOUBLE") return WrapValue<SFSDATATYPE_DOUBLE>(Real());
        if (type == "UTF_STRING") {
            std::string text = String();
            // Counts bytes after the escapes are decoded, not characters, so text outside ASCII
            // reaches the limit with fewer characters.
            if (text.size() > 0xFFFF) Fail("UTF_STRING longer than 65535 bytes; use TEXT");
            return WrapValue<SFSDATATYPE_UTF_STRING>(std::move(text));
        }
        if (type == "TEXT") return WrapValue<SFSDATATYPE_TEXT>(String());
        if (type == "BOOL_ARRAY")
            return WrapValue<SFSDATATYPE_BOOL_ARRAY>(List<bool>([this] { return Bool(); }));
        if (type == "BYTE_ARRAY")
            return WrapShared<SFSDATATYPE_BYTE_ARRAY>(boost::make_shared<ByteArray>(ByteSource()));
        if (type == "SHORT_ARRAY") return WrapValue<SFSDATATYPE_SHORT_ARRAY>(List<std::int16_t>(shortValue));
        if (type == "INT_ARRAY") return WrapValue<SFSDATATYPE_INT_ARRAY>(List<std::int32_t>(intValue));
        if (type == "LONG_ARRAY") return WrapValue<SFSDATATYPE_LONG_ARRAY>(List<std::int64_t>(longValue));
        if (type == "FLOAT_ARRAY") {
            return WrapValue<SFSDATATYPE_FLOAT_ARRAY>(
                List<float>([this] { return static_cast<float>(Real()); }));
        }
        if (type == "DOUBLE_ARRAY")
            return WrapValue<SFSDATATYPE_DOUBLE_ARRAY>(List<double>([this] { return Real(); }));
        if (type == "UTF_STRING_ARRAY") {
            return WrapValue<SFSDATATYPE_UTF_STRING_ARRAY>(List<std::string>([this] { return String(); }));
        }
        if (type == "SFS_ARRAY") return WrapShared<SFSDATATYPE_SFS_ARRAY>(Array());
        if (type == "SFS_OBJECT") return WrapShared<SFSDATATYPE_SFS_OBJECT>(Object());
        Fail("unknown type " + type);
    }

    // An absent `room` differs from every number, since negative ids are accepted here too.
    std::optional<std::int32_t> OptionalRoom() {
        if (!IsWord("room")) return std::nullopt;
        lexer_.Take();
        return static_cast<std::int32_t>(
            Integer(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }

    Step ParseStep() {
        const std::string word = Word();
        if (word == "respond") {
            const std::string command = String();
            // The parameters come before the room, as in `respond "cmd" { } room 5`. Without a '{'
            // they stay null.
            boost::shared_ptr<ISFSObject> params = IsPunct('{') ? Object() : nullptr;
            return Step::Respond(command, params, OptionalRoom());
        }
        if (word == "say") {
            // Room and sender are read into locals first: each read takes tokens, and C++ does not
            // fix the order in which function arguments are evaluated.
            const auto room =
                static_cast<std::int32_t>(Integer(-1, std::numeric_limits<std::int32_t>::max()));
            const auto sender =
                static_cast<std::int32_t>(Integer(0, std::numeric_limits<std::int32_t>::max()));
            return Step::PublicMessage(room, sender, String());
        }
        if (word == "close") return Step::Close();
        if (word == "stop") return Step::Stop();
        Fail("unknown step " + word);
    }

    // The rule is filled in place inside `scenario.rules`. That works because nothing adds another
    // rule before this method returns.
    void ParseRule(Scenario& scenario) {
        Rule& rule = IsWord("login") ? (lexer_.Take(), scenario.OnLogin()) : scenario.On(String());
        // Options may come in any order. `room` on a login rule or `user` on a command rule ends
        // this loop and is then refused as an unknown step.
        for (;;) {
            if (IsWord("room") && !rule.onLogin) {
                rule.roomId = OptionalRoom();
            } else if (IsWord("user") && rule.onLogin) {
                lexer_.Take();
                rule.userName = String();
            } else if (IsWord("where")) {
                lexer_.Take();
                // A second `where` replaces the first instead of adding to it; put all conditions
                // in one object.
                rule.match = Object();
            } else if (IsWord("once")) {
                lexer_.Take();
                rule.once = true;
            } else {
                break;
            }
        }
        while (!IsWord("end")) {
            if (lexer_.Peek().kind == Token::Kind::kEnd) Fail("rule without its 'end'");
            if (IsWord("next")) {
                lexer_.Take();
                // `respond "a" next respond "b" end` puts "a" in `steps` and "b" in `later[0]`.
                rule.Next();
                continue;
            }
            rule.Then(ParseStep());
        }
        lexer_.Take();
    }

    // `http "/path" "type" <bytes>`, or a route with answers:
    // `http [GET|POST] "/path" [max-body N] [once]` then `answer STATUS ["type"] [delay MS] [<bytes>]`
    // lines, then `end`.
    void ParseHttp(Scenario& scenario) {
        std::string method = "GET";
        if (lexer_.Peek().kind == Token::Kind::kWord) {
            method = Word();
            if (method != "GET" && method != "POST") Fail("the method is GET or POST, not " + method);
        }
        const std::string path = String();
        HttpBody& route = scenario.Route(method, path);
        // A string right after the path selects the short form, with one answer and no `end`. It
        // exists for GET only; after a POST path a string fails as a missing `answer`.
        if (method == "GET" && lexer_.Peek().kind == Token::Kind::kString) {
            HttpAnswer answer;
            answer.contentType = String();
            const Bytes bytes = ByteSourceOrTemplate(&answer.bodyFor);
            answer.body.assign(bytes.begin(), bytes.end());
            route.answers.push_back(std::move(answer));
            return;
        }
        for (;;) {
            if (IsWord("max-body")) {
                lexer_.Take();
                // The upper bound is 16 << 20 = 16777216 bytes.
                route.maxBody = static_cast<std::size_t>(Integer(0, 16 << 20));
            } else if (IsWord("once")) {
                lexer_.Take();
                route.once = true;
            } else {
                break;
            }
        }
        while (!IsWord("end")) {
            if (!IsWord("answer")) Fail("expected 'answer' or 'end' in the http route");
            lexer_.Take();
            HttpAnswer answer;
            answer.status = static_cast<int>(Integer(100, 599));
            // Applies when no type is given; the short form has to name one.
            answer.contentType = "text/plain";
            if (lexer_.Peek().kind == Token::Kind::kString) answer.contentType = String();
            if (IsWord("delay")) {
                lexer_.Take();
                // At most 600000 ms, which is ten minutes.
                answer.delay = std::chrono::milliseconds(Integer(0, 600000));
            }
            // The body is optional and begins with '[' or a word. `answer` and `end` are words as
            // well, so they are excluded here, or the next line of the route would be read as a
            // payload kind.
            if (IsPunct('[') || (lexer_.Peek().kind == Token::Kind::kWord && !IsWord("answer") && !IsWord("end"))) {
                const Bytes bytes = ByteSourceOrTemplate(&answer.bodyFor);
                answer.body.assign(bytes.begin(), bytes.end());
            }
            route.answers.push_back(std::move(answer));
        }
        lexer_.Take();
        // Routes repeat their last answer, so there has to be one to repeat.
        if (route.answers.empty()) Fail("an http route needs at least one answer");
    }

    // Statements may come in any order. Repeating a single setting such as `port` overwrites it,
    // while accounts, rooms, rules, pushes and routes add up in the order written, which for rules
    // decides which one matches first.
    void Statement(Scenario& scenario) {
        const std::string word = Word();
        if (word == "port") {
            scenario.port = static_cast<int>(Integer(0, 65535));
        } else if (word == "http-port") {
            scenario.httpPort = static_cast<int>(Integer(0, 65535));
        } else if (word == "zone") {
            scenario.zone = String();
        } else if (word == "compression-threshold") {
            scenario.compressionThreshold =
                static_cast<std::int32_t>(Integer(0, std::numeric_limits<std::int32_t>::max()));
        } else if (word == "max-message-size") {
            scenario.maxMessageSize = static_cast<std::int32_t>(Integer(1, 16 << 20));
        } else if (word == "lifetime") {
            scenario.lifetime =
                std::chrono::milliseconds(Integer(0, std::numeric_limits<std::int32_t>::max()));
        } else if (word == "account") {
            Account account;
            account.userName = String();
            account.password = String();
            account.userId = static_cast<std::int32_t>(Integer(0, std::numeric_limits<std::int32_t>::max()));
            if (IsWord("privilege")) {
                lexer_.Take();
                account.privilege = static_cast<std::int16_t>(Integer(0, 32767));
            }
            scenario.accounts.push_back(account);
        } else if (word == "accept-any-login") {
            scenario.acceptAnyLogin = true;
        } else if (word == "login-error") {
            scenario.loginErrorCode = static_cast<std::int16_t>(Integer(-32768, 32767));
            scenario.loginErrorText = String();
        } else if (word == "room") {
            RoomInfo room;
            room.id = static_cast<std::int32_t>(Integer(0, std::numeric_limits<std::int32_t>::max()));
            room.name = String();
            scenario.rooms.push_back(room);
        } else if (word == "on") {
            ParseRule(scenario);
        } else if (word == "push") {
            // The delay is in milliseconds, up to 2147483647, and exactly one step follows it;
            // several steps need several `push` statements.
            const auto after =
                std::chrono::milliseconds(Integer(0, std::numeric_limits<std::int32_t>::max()));
            scenario.pushes.push_back({after, ParseStep()});
        } else if (word == "http") {
            ParseHttp(scenario);
        } else {
            Fail("unknown statement " + word);
        }
    }

    Lexer lexer_;
    const ParseOptions& options_;
};

}  // namespace

bool ParseScenario(const std::string& text, const ParseOptions& options, Scenario& scenario,
                   std::string& error) {
    // Parsing into a local keeps the caller's scenario unchanged when the text turns out to be
    // wrong halfway.
    Scenario parsed;
    try {
        Parser(text, options).ParseFile(parsed);
    } catch (const ParseError& failure) {
        error = failure.what();
        return false;
    }
    scenario = std::move(parsed);
    return true;
}

// Takes the options by value, because the base directory may be changed below without affecting
// the caller's copy.
bool LoadScenario(const std::string& path, ParseOptions options, Scenario& scenario, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // "." counts as not chosen, and `file` paths are then relative to the scenario file:
    // "data/a.txt" gives "data", and "a.txt" keeps ".". For "/a.txt" the base is empty, and
    // joining with '/' still gives a path from the root.
    if (options.baseDirectory == ".") {
        const std::size_t slash = path.rfind('/');
        options.baseDirectory = slash == std::string::npos ? "." : path.substr(0, slash);
    }
    if (!ParseScenario(text.str(), options, scenario, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// A null pointer means failure, with `error` set. The text `NULL` is a valid value and gives a
// wrapper of the null type instead.
boost::shared_ptr<SFSDataWrapper> ParseValue(const std::string& text, std::string& error) {
    try {
        ParseOptions options;
        return Parser(text, options).ValueOnly();
    } catch (const ParseError& failure) {
        error = failure.what();
        return nullptr;
    }
}

}  // namespace localserver
