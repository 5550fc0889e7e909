/*
 * Checks how plist files read through FileUtils become Value maps and vectors, and what remains
 * when a file is damaged. Each test writes its documents into a temporary resource root, loads
 * them by relative name and compares the values. The captured log is part of the result, because a
 * broken document or entry has to leave a message there while the caller just gets less data or
 * none.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/files/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::FileUtils;
using engine::Value;

// Covers text with accents and entities, whitespace, CDATA, numbers of growing size, base64 data,
// a date and nested containers. It has 15 top-level keys, a number the reading test checks, so the
// two must change together.
const char kEveryType[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>NETWORK_ERROR</key>
    <string>Lỗi kết nối mạng, vui lòng thử lại!</string>
    <key>FIGHT_CARDS_ERROR</key><string>Bài đánh không hợp lệ &amp; &lt;sai&gt; &quot;luật&quot; &#x1EA1;</string>
    <key>spaces</key><string>  hai  </string>
    <key>blank</key><string> </string>
    <key>empty</key><string></string>
    <key>cdata</key><string><![CDATA[<b>đậm</b>]]></string>
    <key>count</key><integer>-17</integer>
    <key>big</key><integer>4000000000</integer>
    <key>huge</key><integer>99999999999</integer>
    <key>ratio</key><real>1.3333</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>blob</key><data>
        AAEC/w==
    </data>
    <key>when</key><date>2026-12-27T12:00:00Z</date>
    <key>frames</key>
    <array>
        <dict><key>name</key><string>card_1.png</string></dict>
        <integer>3</integer>
        <array/>
    </array>
</dict>
</plist>
)";

class PlistTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = files()->getDefaultResourceRootPath();
        files()->setDefaultResourceRootPath(folder_.path());
    }
    void TearDown() override { files()->setDefaultResourceRootPath(savedRoot_); }
    static FileUtils* files() { return FileUtils::getInstance(); }
    // Binary mode stores the text exactly as given, without converting line ends.
    void write(const std::string& name, const std::string& content) {
        std::ofstream(folder_.file(name), std::ios::binary) << content;
    }

    testsupport::TempDir folder_;
    testsupport::LogCapture logs_;

private:
    std::string savedRoot_;
};

TEST_F(PlistTest, ReadsEveryValueTypeWithTextKeptExactly) {
    write("strings_vn.plist", kEveryType);
    const engine::ValueMap map = files()->getValueMapFromFile("strings_vn.plist");
    // Stops here on a wrong count, before the at() calls below would throw for a missing key.
    ASSERT_EQ(map.size(), 15u);

    EXPECT_EQ(map.at("NETWORK_ERROR").asString(), "Lỗi kết nối mạng, vui lòng thử lại!");
    // The character reference &#x1EA1; must come out as its three UTF-8 bytes, E1 BA A1.
    EXPECT_EQ(map.at("FIGHT_CARDS_ERROR").asString(), "Bài đánh không hợp lệ & <sai> \"luật\" \xE1\xBA\xA1");
    EXPECT_EQ(map.at("spaces").asString(), "  hai  ");
    // A string made only of whitespace is content and must not be trimmed away as layout.
    EXPECT_EQ(map.at("blank").asString(), " ");
    // An empty element still gives a string, not a value without a type.
    EXPECT_EQ(map.at("empty").getType(), Value::Type::STRING);
    EXPECT_EQ(map.at("empty").asString(), "");
    EXPECT_EQ(map.at("cdata").asString(), "<b>đậm</b>");

    EXPECT_EQ(map.at("count"), Value(-17));
    // 4000000000 exceeds the signed 32-bit maximum of 2147483647 but fits unsigned, and the
    // expected type follows from that; 99999999999 fits neither and becomes a double.
    EXPECT_EQ(map.at("big"), Value(4000000000u));
    EXPECT_EQ(map.at("huge"), Value(99999999999.0));
    EXPECT_EQ(map.at("ratio"), Value(1.3333));
    EXPECT_EQ(map.at("yes"), Value(true));
    EXPECT_EQ(map.at("no"), Value(false));
    // The line breaks and indentation around the base64 text are ignored. The length 4 is explicit
    // because the first byte is zero.
    EXPECT_EQ(map.at("blob").asString(), std::string("\x00\x01\x02\xff", 4));
    // Dates are kept as the text found in the file.
    EXPECT_EQ(map.at("when").asString(), "2026-12-27T12:00:00Z");

    const engine::ValueVector& frames = map.at("frames").asValueVector();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].asValueMap().at("name").asString(), "card_1.png");
    EXPECT_EQ(frames[1].asInt(), 3);
    EXPECT_EQ(frames[2].getType(), Value::Type::VECTOR);
    // A fully valid document must load without any complaint from the reader.
    EXPECT_FALSE(logs_.contains("Plist"));
}

TEST_F(PlistTest, BrokenDocumentsGiveEmptyResultsAndALogLine) {
    struct Case {
        const char* name;
        const char* content;
        const char* logged;
    };
    // Each document is paired with the message it must cause. The last two are well-formed XML, so
    // they fail only once the root value is examined.
    const Case cases[] = {
        {"truncated.plist", "<plist><dict><key>a</key><string>b</string>", "malformed XML"},
        {"garbage.plist", "\x89PNG not xml at all", "malformed XML"},
        {"empty.plist", "", "empty document"},
        {"array-root.plist", "<plist><array><string>a</string></array></plist>", "no dict at its root"},
        {"no-root.plist", "<plist></plist>", "no root value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.content);
        EXPECT_TRUE(files()->getValueMapFromFile(c.name).empty());
        EXPECT_TRUE(logs_.contains(c.logged));
    }
    EXPECT_TRUE(files()->getValueMapFromFile("missing.plist").empty());
    EXPECT_TRUE(logs_.contains("missing.plist not found"));
}

// Only "good" and "last" survive. "12abc" is refused as a whole rather than read as 12, "orphan"
// is followed by another key instead of a value, and the stray string has no key to be stored
// under.
TEST_F(PlistTest, BadEntriesAreDroppedAndTheRestKept) {
    write("mixed.plist", R"(<plist><dict>
        <key>good</key><integer>5</integer>
        <key>notNumber</key><integer>12abc</integer>
        <key>badData</key><data>!!!</data>
        <key>orphan</key>
        <key>unknown</key><color>red</color>
        <string>no key</string>
        <key>last</key><string>kept</string>
    </dict></plist>)");
    const engine::ValueMap map = files()->getValueMapFromFile("mixed.plist");
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("good").asInt(), 5);
    EXPECT_EQ(map.at("last").asString(), "kept");
    EXPECT_TRUE(logs_.contains("bad <integer>"));
    EXPECT_TRUE(logs_.contains("key \"orphan\" without a value"));
}

TEST_F(PlistTest, ArrayRootsAndHostileNesting) {
    write("list.plist", "<plist><array><string>a</string><real>2.5</real></array></plist>");
    const engine::ValueVector list = files()->getValueVectorFromFile("list.plist");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].asDouble(), 2.5);

    std::string deep = "<plist>";
    // The tags are balanced, so depth is the only ground for refusal. The reader has to stop at a
    // limit of its own, as recursion through 10000 levels could exhaust the stack.
    for (int i = 0; i < 10000; ++i) deep += "<array>";
    for (int i = 0; i < 10000; ++i) deep += "</array>";
    write("deep.plist", deep + "</plist>");
    EXPECT_TRUE(files()->getValueVectorFromFile("deep.plist").empty());
    EXPECT_TRUE(logs_.contains("nested deeper"));
}

}  // namespace
