/*
 * Checks the crosspromotion functions from the text helpers up to whole downloads. The MD5,
 * replacement and multipart tests work on return values alone. The HTTP tests run on a fixture
 * that gives each test a local server with a route table and a temporary writable folder; a
 * request leaves through get, post, postFile or loadImage, and its callback fills a Result while
 * the test runs frames. The picture tests then look at the path handed to the callback, the files
 * left in the folder or the number of requests the server saw.
 */
#include "5_services/images/crosspromotion.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include "5_services/images/CrossPromotionMD5.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/network/HttpClient.h"
#include "engine/testing/FrameClock.h"
#include "support/FramesUntil.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace {

using Parts = crosspromotion::UploadParts;
using testsupport::LoopbackHttpServer;

std::shared_ptr<crosspromotion::upload_file_part> part(const std::string& name, const std::string& value) {
    return std::make_shared<crosspromotion::upload_file_part>(name, value);
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A folder that does not exist gives an empty list, so a check for no files also passes when the
// folder was never created. Names come in the order readdir yields them.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// RFC 1321, appendix A.5.
TEST(CrossPromotionMD5, KnownDigests) {
    // The last two texts need a second 64-byte block: 62 bytes plus one padding byte and an 8-byte
    // length make 71, and 80 bytes overflow the first block by themselves.
    const std::pair<std::string, std::string> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : vectors) {
        EXPECT_EQ(crosspromotion::MD5(text).hexdigest(), digest) << text;
        EXPECT_EQ(crosspromotion::md5(text), digest);
    }
    // An object made without text has no digest and answers with an empty string, whereas the
    // empty text has the real digest in the first row.
    EXPECT_EQ(crosspromotion::MD5().hexdigest(), "");
}

TEST(CrossPromotionText, ReplaceAllResumesAfterEachReplacement) {
    struct Case {
        std::string text, from, to, expected;
    };
    // The second row would never end if the search resumed at the inserted text, since aa contains
    // a again. An empty search text would match at every position, so it must leave the text
    // alone.
    const Case cases[] = {
        {"a b  c", " ", "%20", "a%20b%20%20c"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"xyz", "", "-", "xyz"},
        {"", " ", "%20", ""},
    };
    for (auto c : cases) {
        crosspromotion::replaceAll(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.expected);
    }
}

// The body of the avatar upload, byte for byte: a leading CR LF and delimiter, "text/plain" for the file, and
// "Content-Disposition :" with a space before the colon in the extra fields.
TEST(CrossPromotionUpload, BodyIsByteExact) {
    // The length is given because the third byte is zero and would end a plain C string: 4 raw
    // bytes and 4 letters make 8.
    const std::string content("\xFF\xD8\x00\x01jpeg", 8);
    const std::string body =
        crosspromotion::uploadBody(crosspromotion::kUploadBoundary, "ann_avatar_1_2_3_4_5_126.jpg", content,
                                   {part("game", "k7"), part("username", "ann")});
    // The delimiters are CR LF, two dashes and the boundary; the last one has two more dashes
    // behind it. The fields follow in the order they were passed.
    const std::string golden =
        std::string(
            "\r\n-----------------------------1\r\n"
            "Content-Disposition: form-data; name=\"file\"; filename=\"ann_avatar_1_2_3_4_5_126.jpg\"\r\n"
            "Content-Type: text/plain\r\n\r\n") +
        content +
        "\r\n-----------------------------1\r\n"
        "Content-Disposition : form-data; name=\"game\"\r\n\r\n"
        "k7"
        "\r\n-----------------------------1\r\n"
        "Content-Disposition : form-data; name=\"username\"\r\n\r\n"
        "ann"
        "\r\n-----------------------------1--\r\n";
    EXPECT_EQ(body, golden);

    // With no extra field the body ends with the delimiter after the content, without a closing one.
    EXPECT_EQ(crosspromotion::uploadBody("B", "f", "x", {}),
              "\r\n--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"f\"\r\n"
              "Content-Type: text/plain\r\n\r\nx\r\n--B\r\n");
}

TEST(CrossPromotionUpload, BoundaryNeverOccursInTheContent) {
    const std::string fixed = crosspromotion::kUploadBoundary;
    // With no clash the fixed boundary is kept, which the upload test that checks the content-type
    // header depends on.
    EXPECT_EQ(crosspromotion::uploadBoundary("f.jpg", "plain picture bytes", {part("game", "k7")}), fixed);
    struct Case {
        const char* name;
        std::string fileName, content, value;
    };
    // The second row also holds the fixed boundary with a 1 appended, so a replacement has to be
    // searched for again before it is used. The third row shows that field values are searched
    // like the content.
    const Case cases[] = {
        {"in the content", "f", "xx" + fixed + "yy", "v"},
        {"in the content with the next candidate too", "f", fixed + "1 " + fixed, "v"},
        {"in a field value", "f", "c", "--" + fixed + "--"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string boundary =
            crosspromotion::uploadBoundary(c.fileName, c.content, {part("n", c.value)});
        EXPECT_NE(boundary, fixed);
        EXPECT_EQ(c.content.find(boundary), std::string::npos);
        EXPECT_EQ(c.value.find(boundary), std::string::npos);
    }
}

// A reference-counted object whose life the image cache must extend until delivery.
class Watched : public engine::Ref {
public:
    explicit Watched(bool* gone) : _gone(gone) {}
    ~Watched() override { *_gone = true; }

private:
    bool* _gone;
};

// Gives each test its own writable folder, so no test finds a picture cached by another, and its
// own server fed from routes. Callbacks are delivered while frames run, so a test starts a
// request, calls framesUntil and then reads the Result.
class CrossPromotionHttp : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setWritablePath(writable.path()); }

    // The server answers each path from this table (404 for others).
    void route(const std::string& path, int status, const std::string& contentType, const std::string& body) {
        // Guards the table against answer, which the server may call while the test is changing a
        // route.
        std::lock_guard<std::mutex> guard(routesLock);
        routes[path] = {status, body, {"Content-Type: " + contentType}};
    }
    LoopbackHttpServer::Reply answer(const LoopbackHttpServer::Request& request) {
        std::lock_guard<std::mutex> guard(routesLock);
        // The query is left out of the lookup: /k7/meta?d=a finds /k7/meta. Without a question
        // mark find returns npos and substr keeps the whole target.
        auto found = routes.find(request.target.substr(0, request.target.find('?')));
        return found != routes.end() ? found->second : LoopbackHttpServer::Reply{404, "not found", {}};
    }
    std::size_t requestCount(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.target == path;
        return count;
    }

    static bool framesUntil(const std::function<bool()>& done) { return testsupport::runFramesUntil(done); }

    struct Result {
        bool arrived = false;
        bool success = false;
        std::string data;
    };
    crosspromotion::Callback into(Result& result) {
        // Captures the Result by reference, so it has to live until the callback has run.
        return [&result](bool success, std::string data) {
            result.arrived = true;
            result.success = success;
            result.data = std::move(data);
        };
    }

    // Encodes a uniform RGBA buffer (2 x 2 pixels need 16 bytes) to a file and reads it back. The
    // process id in the name keeps test processes that run side by side off each other's file.
    static std::string pngBytes(int width, int height) {
        engine::Image image;
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 0x7F);
        EXPECT_TRUE(image.initWithRGBAData(std::move(rgba), width, height, true));
        const std::string path = "/tmp/crosspromotion_source_" + std::to_string(getpid()) + ".png";
        EXPECT_TRUE(image.saveToFile(path, false));
        std::string bytes = readFile(path);
        std::remove(path.c_str());
        return bytes;
    }

    // Joined without a separator, so the writable path has to end in a slash.
    std::string avatarFolder() const { return writable.path() + "j53_ava/"; }

    testsupport::TempDir writable;
    std::mutex routesLock;
    std::map<std::string, LoopbackHttpServer::Reply> routes;
    // Declared last, so it is built after routes and routesLock and destroyed before them; its
    // handler uses both.
    LoopbackHttpServer server{[this](const LoopbackHttpServer::Request& request) { return answer(request); }};
};

TEST_F(CrossPromotionHttp, GetDeliversTheBodyUnchanged) {
    // 4 letters, 3 raw bytes and 5 letters make 12. The zero byte would cut the body short if it
    // were handled as C text.
    const std::string binary("meta\x00\x01\xFFproto", 12);
    route("/k7/meta", 200, "application/octet-stream", binary);
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "immediate" : "queued");
        Result result;
        // Only the space is rewritten; the doubled ampersand has to reach the server as it is.
        crosspromotion::get(server.url("/k7/meta?d=a&i=app id&&v=10901"), into(result), immediate);
        ASSERT_TRUE(framesUntil([&] { return result.arrived; }));
        EXPECT_TRUE(result.success);
        EXPECT_EQ(result.data, binary);
    }
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/k7/meta?d=a&i=app%20id&&v=10901");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/x-www-form-urlencoded; charset=utf-8");
}

TEST_F(CrossPromotionHttp, PostSendsTheFormBodyWithEncodedSpaces) {
    route("/form", 200, "text/plain", "done");
    Result result;
    crosspromotion::post(server.url("/form"), "name=Tien len&gold=100", into(result), false);
    ASSERT_TRUE(framesUntil([&] { return result.arrived; }));
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.data, "done");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The equals sign and the ampersand separate the form fields, so they must not be encoded
    // along with the space.
    EXPECT_EQ(requests[0].body, "name=Tien%20len&gold=100");
}

TEST_F(CrossPromotionHttp, HttpErrorReportsFailureWithTheBody) {
    route("/down", 500, "text/html", "<html>maintenance</html>");
    Result result;
    crosspromotion::get(server.url("/down"), into(result), true);
    ASSERT_TRUE(framesUntil([&] { return result.arrived; }));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.data, "<html>maintenance</html>");
}

TEST_F(CrossPromotionHttp, UploadSendsTheMultipartBodyWithTheSessionCookie) {
    route("/k7/account/upload-avatar", 200, "text/plain", "ok");
    const std::string picture = pngBytes(2, 2);
    const Parts parts = {part("game", "k7"), part("username", "ann")};
    Result result;
    crosspromotion::postFile(server.url("/k7/account/upload-avatar"), "ann_avatar.jpg", "S3SS10N", picture,
                             parts, into(result));
    ASSERT_TRUE(framesUntil([&] { return result.arrived; }));
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.data, "ok");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The header names the boundary without the two dashes that go before it in the body.
    EXPECT_EQ(requests[0].headers.at("content-type"),
              "multipart/form-data; boundary=---------------------------1");
    EXPECT_EQ(requests[0].headers.at("cookie"), "JSESSIONID=S3SS10N");
    // BodyIsByteExact compares uploadBody with a literal, so here it can serve as the expected
    // value.
    EXPECT_EQ(requests[0].body,
              crosspromotion::uploadBody(crosspromotion::kUploadBoundary, "ann_avatar.jpg", picture, parts));
}

TEST_F(CrossPromotionHttp, UploadRefusesHeaderBreakingValues) {
    struct Case {
        const char* name;
        std::string fileName, sessionId, fieldName;
    };
    // A quote would close the quoted file or field name early, and a line break would start a new
    // header line inside the request.
    const Case cases[] = {
        {"quote in the file name", "a\".jpg", "s", "game"},
        {"line break in the file name", "a\r\nX-Evil: 1.jpg", "s", "game"},
        {"line feed in the session id", "a.jpg", "s\nSet-Cookie: x", "game"},
        {"quote in a field name", "a.jpg", "s", "ga\"me"},
    };
    // The path would answer 200, so a request that slipped through would show up as a success.
    route("/up", 200, "text/plain", "ok");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result result;
        crosspromotion::postFile(server.url("/up"), c.fileName, c.sessionId, "x", {part(c.fieldName, "v")},
                                 into(result));
        ASSERT_TRUE(framesUntil([&] { return result.arrived; }));
        EXPECT_FALSE(result.success);
    }
    // The refusal comes before anything is sent, and the callback still runs, so a caller is not
    // left waiting.
    EXPECT_EQ(server.requests().size(), 0u);
}

// Three sprites asking for one avatar during its download cause one request and get the same path, the last
// one first; the objects they keep alive live until then.
TEST_F(CrossPromotionHttp, WaitersForOneAddressShareOneDownload) {
    route("/uk7/u/ann128.jpg", 200, "image/png", pngBytes(4, 3));
    std::vector<int> order;
    std::vector<Result> results(3);
    bool gone = false;
    // Starts with one reference, the test's own. The loadImage calls must hold the object
    // themselves, or the release after the loop would destroy it at once.
    auto* kept = new Watched(&gone);
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the callbacks run after the loop has ended.
        crosspromotion::loadImage(
            server.url("/uk7/u/ann128.jpg"),
            [&, i](bool success, std::string path) {
                order.push_back(i);
                results[i] = {true, success, path};
            },
            true, "j53_ava/", true, kept);
    }
    kept->release();
    EXPECT_FALSE(gone);
    ASSERT_TRUE(framesUntil([&] { return order.size() == 3; }));
    EXPECT_TRUE(gone);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    // The name is the MD5 of the full address plus .png, although this address ends in .jpg.
    const std::string expectedPath =
        avatarFolder() + crosspromotion::md5(server.url("/uk7/u/ann128.jpg")) + ".png";
    for (const auto& result : results) {
        EXPECT_TRUE(result.success);
        EXPECT_EQ(result.data, expectedPath);
    }
    EXPECT_EQ(requestCount("/uk7/u/ann128.jpg"), 1u);
    engine::Image stored;
    ASSERT_TRUE(stored.initWithImageFile(expectedPath));
    EXPECT_EQ(stored.getWidth(), 4);
    EXPECT_EQ(stored.getHeight(), 3);
    // Only the finished file is in the folder: the picture was written to a temporary file and renamed.
    EXPECT_EQ(filesIn(avatarFolder()),
              std::vector<std::string>{crosspromotion::md5(server.url("/uk7/u/ann128.jpg")) + ".png"});
}

// A stored picture is answered from the file, also for the same address written with "%20" for its spaces.
TEST_F(CrossPromotionHttp, CachedPictureMakesNoRequest) {
    // The route is written with %20 because the space is encoded before the request goes out.
    route("/u/my%20pic.png", 200, "image/png", pngBytes(2, 2));
    Result first, second, third;
    crosspromotion::loadImage(server.url("/u/my pic.png"), into(first), true, "j53_ava/", true, nullptr);
    ASSERT_TRUE(framesUntil([&] { return first.arrived; }));
    ASSERT_TRUE(first.success);
    EXPECT_TRUE(crosspromotion::hasImage(server.url("/u/my pic.png"), "j53_ava/"));

    // Both spellings must lead to one cache name, or the same picture would be fetched and stored
    // twice.
    crosspromotion::loadImage(server.url("/u/my%20pic.png"), into(second), true, "j53_ava/", true, nullptr);
    crosspromotion::loadImage(server.url("/u/my pic.png"), into(third), true, "j53_ava/", true, nullptr);
    EXPECT_FALSE(second.arrived);  // delivered on the GL thread, in the next frame
    engine::testing::stepFrames(1);
    EXPECT_TRUE(second.arrived && second.success && third.arrived && third.success);
    EXPECT_EQ(second.data, first.data);
    EXPECT_EQ(third.data, first.data);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(CrossPromotionHttp, BadDownloadsFailEveryWaiterAndStoreNothing) {
    // Half the file is cut off and byte 30 is changed. That byte is in the header chunk's
    // checksum: signature 8, length 4, type 4 and data 13 put it at 29 to 32. The PNG signature
    // stays, so a look at the first bytes alone would accept the file.
    std::string corrupt = pngBytes(8, 8);
    corrupt.resize(corrupt.size() / 2);
    corrupt[30] ^= 0x5A;
    std::string oversize(crosspromotion::kMaxImageBytes + 1, '\0');
    const std::string header = pngBytes(1, 1);
    // The body starts with a complete small picture, so its size is what makes it fail and not its
    // content.
    oversize.replace(0, header.size(), header);
    struct Case {
        const char* name;
        int status;
        const char* contentType;
        std::string body;
    };
    // The wide picture is a single row of kMaxImageSide + 1 pixels, valid apart from its width.
    // The last row is a valid picture that its 404 status alone has to reject.
    const Case cases[] = {
        {"html error page", 200, "text/html", "<html><body>Not here</body></html>"},
        {"corrupt picture", 200, "image/png", corrupt},
        {"oversize body", 200, "image/png", oversize},
        {"too many pixels on a side", 200, "image/png", pngBytes(crosspromotion::kMaxImageSide + 1, 1)},
        {"empty body", 200, "image/png", ""},
        {"picture with an error status", 404, "image/png", pngBytes(1, 1)},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An address of its own for each row, /bad0 to /bad5, keeps the requests and cache names
        // of the rows apart.
        const std::string path = "/bad" + std::to_string(index++);
        route(path, c.status, c.contentType, c.body);
        Result a, b;
        crosspromotion::loadImage(server.url(path), into(a), true, "j53_ava/", true, nullptr);
        // Joins the download started just before, so one failure has to answer both.
        crosspromotion::loadImage(server.url(path), into(b), true, "j53_ava/", true, nullptr);
        ASSERT_TRUE(framesUntil([&] { return a.arrived && b.arrived; }));
        EXPECT_FALSE(a.success);
        EXPECT_FALSE(b.success);
        EXPECT_EQ(a.data, "");
        EXPECT_FALSE(crosspromotion::hasImage(server.url(path), "j53_ava/"));
        EXPECT_EQ(requestCount(path), 1u);
    }
    EXPECT_TRUE(filesIn(avatarFolder()).empty());
}

// After a failed download the address is tried again by the next request.
TEST_F(CrossPromotionHttp, FailedAddressIsDownloadedAgainLater) {
    route("/later.png", 500, "text/plain", "busy");
    Result first, second;
    // With an empty folder argument the picture goes to cpdata/, as the path checked at the end
    // shows.
    crosspromotion::loadImage(server.url("/later.png"), into(first), true, "", true, nullptr);
    ASSERT_TRUE(framesUntil([&] { return first.arrived; }));
    EXPECT_FALSE(first.success);
    route("/later.png", 200, "image/png", pngBytes(1, 1));
    crosspromotion::loadImage(server.url("/later.png"), into(second), true, "", true, nullptr);
    ASSERT_TRUE(framesUntil([&] { return second.arrived; }));
    EXPECT_TRUE(second.success);
    EXPECT_EQ(second.data,
              writable.path() + "cpdata/" + crosspromotion::md5(server.url("/later.png")) + ".png");
    EXPECT_EQ(requestCount("/later.png"), 2u);
}

// While it lives, the crypto library offers no digest at all (as on a device whose library was built or
// configured without MD5): every digest of this process fails until it goes.
class NoDigestAvailable {
public:
    // Digests are looked up by property, and no provider offers this one, so the lookups fail. The
    // null context is the library's default one, shared by the process; the call returns 1 on
    // success.
    NoDigestAvailable() { EXPECT_EQ(EVP_set_default_properties(nullptr, "provider=none-of-them"), 1); }
    // Lets lookups succeed again when the enclosing block ends; the test relies on this to go from
    // one case to the next.
    ~NoDigestAvailable() { EVP_set_default_properties(nullptr, ""); }
};

// Without a digest a picture has no cache name: its download fails, whether the digest is missing when the
// picture is asked for or only when it has arrived; every waiter gets (false, "") and nothing is written.
TEST_F(CrossPromotionHttp, APictureWithoutADigestFailsAndStoresNothing) {
    route("/digest.png", 200, "image/png", pngBytes(2, 2));
    const std::string url = server.url("/digest.png");
    {
        NoDigestAvailable none;
        // Confirms that the digest is really missing, otherwise the checks that follow would prove
        // nothing.
        ASSERT_EQ(crosspromotion::md5(url), "");
        Result a, b;
        crosspromotion::loadImage(url, into(a), true, "j53_ava/", true, nullptr);
        crosspromotion::loadImage(url, into(b), true, "j53_ava/", true, nullptr);
        ASSERT_TRUE(framesUntil([&] { return a.arrived && b.arrived; }));
        EXPECT_FALSE(a.success || b.success);
        EXPECT_EQ(a.data + b.data, "");
        EXPECT_EQ(requestCount("/digest.png"), 0u) << "nothing to store it under: not downloaded";
    }
    Result late;
    // Started while the digest works, so the request does go out; the next block takes the digest
    // away before a frame has run.
    crosspromotion::loadImage(url, into(late), true, "j53_ava/", true, nullptr);
    {
        // The answer is handled in a frame, so the digest is gone before the picture is stored.
        NoDigestAvailable none;
        ASSERT_TRUE(framesUntil([&] { return late.arrived; }));
        EXPECT_FALSE(late.success);
        EXPECT_EQ(late.data, "");
    }
    EXPECT_EQ(requestCount("/digest.png"), 1u);
    EXPECT_TRUE(filesIn(avatarFolder()).empty());
    EXPECT_NE(crosspromotion::md5(url), "") << "the digest is back for the tests after this one";
}

// The download is built and started on a download worker, not on the GL thread, and while it waits for a
// worker it already counts as under way (the scripted sessions' clock waits for it). A picture address with
// a line break, which the HTTP client refuses with a log line on the thread that starts the request, shows
// both: its log line holds the worker (and the client's lock) until the test lets it go, so the next
// download can only wait.
TEST_F(CrossPromotionHttp, ADownloadStartsOnAWorkerAndIsUnderWayWhileItWaitsForOne) {
    route("/queued.png", 200, "image/png", pngBytes(1, 1));
    const std::thread::id glThread = std::this_thread::get_id();
    std::mutex lock;
    std::condition_variable changed;
    bool held = false, letGo = false;
    std::thread::id startedOn;
    // The sink refers to locals of this test, so it must be replaced before they go; the previous
    // one is kept for that.
    const engine::LogSink previous = engine::setLogSink([&](const std::string& line) {
        // Only the refusal of the /held address may block; other log lines return at once, or
        // unrelated threads would get stuck.
        if (line.find("/held") == std::string::npos || line.find("not sent") == std::string::npos) return;
        std::unique_lock<std::mutex> guard(lock);
        startedOn = std::this_thread::get_id();
        held = true;
        changed.notify_all();
        // Never hold the GL thread: the test runs on it.
        if (startedOn != glThread) changed.wait(guard, [&] { return letGo; });
    });
    Result refused, queued;
    crosspromotion::loadImage(server.url("/held\n.png"), into(refused), true, "j53_ava/", true, nullptr);
    {
        // Waits until the sink has been reached; the 10 seconds keep a download that never starts
        // from hanging the test.
        std::unique_lock<std::mutex> guard(lock);
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(10), [&] { return held; }));
    }
    EXPECT_NE(startedOn, glThread);
    // Taken as a baseline while the first download is held, so that only the difference of 1
    // matters.
    const int underway = engine::network::HttpClient::transfersUnderway();
    crosspromotion::loadImage(server.url("/queued.png"), into(queued), true, "j53_ava/", true, nullptr);
    EXPECT_EQ(engine::network::HttpClient::transfersUnderway(), underway + 1)
        << "waiting for a worker, the download is under way already";
    {
        std::lock_guard<std::mutex> guard(lock);
        // Set under the lock, so the worker cannot check the flag, miss the notification and sleep
        // on.
        letGo = true;
        changed.notify_all();
    }
    // The outcome is stored instead of asserted, because ASSERT_TRUE returns on failure and the
    // sink has to be reset first.
    const bool answered = framesUntil([&] { return refused.arrived && queued.arrived; });
    engine::setLogSink(previous);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(refused.success);
    EXPECT_TRUE(queued.success);
}

TEST_F(CrossPromotionHttp, UncachedPictureGoesToTheSharedFile) {
    route("/once.png", 200, "image/png", pngBytes(3, 3));
    Result result;
    crosspromotion::loadImage(server.url("/once.png"), into(result), false, "", true, nullptr);
    ASSERT_TRUE(framesUntil([&] { return result.arrived; }));
    EXPECT_TRUE(result.success);
    // The fixed name holds no digest of the address, so the picture cannot be found by its address
    // afterwards, which the next line checks.
    EXPECT_EQ(result.data, writable.path() + "cpdata/uniquecpimage.png");
    EXPECT_FALSE(crosspromotion::hasImage(server.url("/once.png"), ""));
}

}  // namespace
