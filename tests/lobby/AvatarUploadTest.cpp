// The profile's avatar change against the local server's POST route: what is sent (cookie, file name,
// fields, boundary) and what the player sees for each answer.
#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>

#include "ProfileLayersFixture.h"
#include "6_state/game_config.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "2_lobby/profile/avatar_upload.h"
#include "localserver/LocalServer.h"
#include "support/LoopbackHttpServer.h"

namespace lobbytest {
namespace {

using engine::testing::stepFrames;

// Holds a CR LF and a run of dashes, much as a multipart delimiter line starts, so a body that was
// cut or rewritten at such bytes would no longer contain it. It has no NUL byte, so
// std::string(kPicture) and find(kPicture) both take the whole of it.
constexpr const char* kPicture = "\xFF\xD8\xFF\xE0 picture bytes \r\n--- not a boundary";
constexpr const char* kSuccess = "Chúc mừng bạn đã đổi ảnh đại diện thành công!";
constexpr const char* kFailure = "Có lỗi khi upload ảnh. Vui lòng thử lại!";

// Lower-cases the received names but not the wanted one, so `name` has to be passed in lower case.
// The first match wins, and an absent header gives the same empty string as an empty one.
std::string header(const localserver::ReceivedHttpRequest& request, const std::string& name) {
    for (const auto& h : request.headers) {
        std::string lower = h.first;
        // std::tolower is undefined for negative values other than EOF, and a plain char above
        // 0x7F may be negative, hence the step through unsigned char.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == name) return h.second;
    }
    return std::string();
}

// The upload address is a global that pointUploadsAt() overwrites. It is saved before a test and
// put back after it, so that a later test does not post to the port of a server that is gone.
class AvatarUploadTest : public ProfileLayersFixture {
protected:
    void SetUp() override {
        ProfileLayersFixture::SetUp();
        savedUpload_ = game_config::__CURRENT_URL_UPLOAD_AVATAR__;
    }
    void TearDown() override {
        game_config::__CURRENT_URL_UPLOAD_AVATAR__ = savedUpload_;
        ProfileLayersFixture::TearDown();
    }
    // The picker's file: these bytes, or none at all.
    void pickPicture(const std::optional<std::string>& bytes) {
        const std::string picked = files()->getWritablePath() + avatar_upload::kPickedFile;
        // Removed first, so that without bytes no file from an earlier pick is left. An empty
        // string is a different case from no value: it still creates a file, of zero bytes.
        std::remove(picked.c_str());
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before onAvatarPicked() looks for them.
        if (bytes) std::ofstream(picked, std::ios::binary) << *bytes;
    }
    // Steps frames until the toast shows (the answer reached the GL thread).
    bool stepUntilToast() {
        // The toast text must have been cleared beforehand; otherwise an earlier message ends the
        // wait at once and the answer under test has not arrived yet.
        return stepFramesUntil([] { return !toastText().empty(); });
    }
    // A local server whose upload route gives this answer, with the upload address pointed at it.
    std::unique_ptr<localserver::LocalServer> serveUploads(const localserver::HttpAnswer& answer) {
        localserver::Scenario scenario;
        scenario.Route("POST", "/avatar").answers.push_back(answer);
        auto server = std::make_unique<localserver::LocalServer>(scenario);
        // The port is asked for after Start(). The caller has to hold on to the returned pointer
        // for as long as uploads are expected, since it owns the server.
        server->Start();
        pointUploadsAt(server->HttpPort());
        return server;
    }
    static void pointUploadsAt(int port) {
        game_config::__CURRENT_URL_UPLOAD_AVATAR__ = "http://127.0.0.1:" + std::to_string(port) + "/avatar";
    }
    std::string savedUpload_;
};

// Runs the whole upload once per case: a fresh lobby, a pick, the wait for the toast, then what
// the player sees and, where a server listened, what it received.
TEST_F(AvatarUploadTest, OutcomesOverThePostRoute) {
    struct Case {
        const char* name;
        std::string userName;
        int status;         // 0: nobody listens
        std::string body;
        std::string toast;
        std::string avatar;  // after the answer
        std::string fileNameStart;
    };
    // The expected picture address is this prefix, the answer's body and "128.jpg" with nothing in
    // between, so the body "pic42" gives "pic42128.jpg" at the end.
    const std::string prefix = game_config::__CURRENT_URL_DOWNLOAD_AVATAR__;
    // In the last case the quote, CR, LF and slash after "eve" become four underscores, the two
    // dots stay, and the backslash and the 0x01 byte become two more, which gives "eve____..__x".
    // The name parameter of the file must start with that text.
    const Case cases[] = {
        {"2xx with a name", "alice", 201, "pic42", kSuccess, prefix + "pic42128.jpg", "alice_avatar_"},
        {"2xx empty", "alice", 200, "", kFailure, "", "alice_avatar_"},
        {"400", "alice", 400, "pic42", kFailure, "", "alice_avatar_"},
        {"connection refused", "alice", 0, "", kFailure, "", ""},
        {"hostile user name", "eve\"\r\n/..\\\x01x", 200, "evepic", kSuccess, prefix + "evepic128.jpg",
         "eve____.._" "_x_avatar_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name and the empty avatar are set before the lobby opens, so each case starts
        // without a picture and the frame checks cannot pass on what an earlier case left behind.
        user_info::username = c.userName;
        user_info::avatar.clear();
        lobby_ = openLobby();
        auto server = serveUploads({c.status, "text/plain", c.body, nullptr, std::chrono::milliseconds(0)});
        // Has to follow serveUploads(), which has just pointed the address at its own port. The
        // server of this case is therefore not asked, and its status 0 is not sent.
        if (c.status == 0) pointUploadsAt(testsupport::LoopbackHttpServer::unusedPort());
        // Empties the toast of the case before, which stepUntilToast() would otherwise take for
        // this case's answer.
        Toast::getInstance()->toast("", 0, false);
        pickPicture(std::string(kPicture));

        // Taken before the upload begins. The file name is later compared by month and year alone,
        // so a second or minute that turns over meanwhile does not matter.
        const std::time_t before = std::time(nullptr);
        lobby_->onAvatarPicked(true);
        ASSERT_TRUE(stepUntilToast());
        EXPECT_EQ(toastText(), c.toast);
        EXPECT_EQ(user_info::avatar, c.avatar);
        const bool success = c.toast == kSuccess;
        // The lobby's own frame and the one in the profile have to change together: on success
        // both take the picture frame and both initials are hidden, on failure both keep the plain
        // frame and the initial.
        for (engine::ui::ImageView* frame : {lobby_->avatarFrame, lobby_->profileAvatarFrame}) {
            EXPECT_EQ(frame->getTextureFile(), success ? "avatar_menu2.png" : "avatar_menu.png");
        }
        EXPECT_EQ(lobby_->initialLabel->isVisible(), !success);
        EXPECT_EQ(lobby_->profileInitialLabel->isVisible(), !success);
        if (c.status == 0) continue;

        const auto requests = server->HttpReceived();
        // Exactly one, so a failed answer such as the 400 is not followed by a second post. An
        // ASSERT here leaves the whole test, not just this case.
        ASSERT_EQ(requests.size(), 1u);
        const auto& request = requests[0];
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(header(request, "cookie"), "JSESSIONID=sess-42");
        const std::string type = header(request, "content-type");
        const std::string boundaryKey = "multipart/form-data; boundary=";
        // rfind with position 0 can match at the start only, so this is a "starts with" test.
        ASSERT_EQ(type.rfind(boundaryKey, 0), 0u) << type;
        // The boundary is read from the header rather than assumed, so the checks on the body
        // prove that header and body use the same one.
        const std::string boundary = type.substr(boundaryKey.size());
        EXPECT_EQ(boundary.rfind("---------------------------1", 0), 0u);
        EXPECT_EQ(request.body.find(kPicture) != std::string::npos, true) << "the bytes as they were stored";
        EXPECT_NE(request.body.find("\r\n--" + boundary + "--\r\n"), std::string::npos) << "closed by its boundary";
        const std::string fileKey = "filename=\"";
        const std::size_t at = request.body.find(fileKey);
        ASSERT_NE(at, std::string::npos);
        // The length is the closing quote's position less `at` less the 10 characters of the key:
        // with the key at 200 and the quote at 240 the name is 30 long. A quote let through from
        // the user name would end the name early and fail the check below.
        const std::string fileName = request.body.substr(at + fileKey.size(),
                                                         request.body.find('"', at + fileKey.size()) - at - fileKey.size());
        EXPECT_EQ(fileName.rfind(c.fileNameStart, 0), 0u) << fileName;
        std::tm local{};
        localtime_r(&before, &local);
        // tm_mon counts from 0 and tm_year from 1900, and both go into the name as they are: a
        // picture sent in March 2025 ends in "_2_125.jpg".
        EXPECT_NE(fileName.find("_" + std::to_string(local.tm_mon) + "_" + std::to_string(local.tm_year) + ".jpg"),
                  std::string::npos)
            << fileName;
        // The delimiter is part of the searched text, so the value must be exactly "k7" and not
        // merely begin with it.
        const std::size_t game = request.body.find("name=\"game\"\r\n\r\nk7\r\n--" + boundary + "\r\n");
        // The username field carries the name unchanged, control characters included; only the
        // file name has them replaced.
        const std::size_t user = request.body.find("name=\"username\"\r\n\r\n" + c.userName + "\r\n--" + boundary);
        EXPECT_NE(game, std::string::npos);
        EXPECT_NE(user, std::string::npos);
        EXPECT_LT(game, user) << "game, then username";
    }
}

TEST_F(AvatarUploadTest, MissingOrEmptyPickPostsNothingAndACancelSaysNothing) {
    // The answer would be a success, so a post sent by mistake would show in the toast as well as
    // in the server's record.
    auto server = serveUploads({200, "text/plain", "x", nullptr, std::chrono::milliseconds(0)});
    for (const std::optional<std::string>& bytes : {std::optional<std::string>(), std::optional<std::string>("")}) {
        SCOPED_TRACE(bytes ? "empty" : "missing");
        Toast::getInstance()->toast("", 0, false);
        pickPicture(bytes);
        lobby_->onAvatarPicked(true);
        stepFrames(3);
        EXPECT_EQ(toastText(), kFailure);
    }
    Toast::getInstance()->toast("", 0, false);
    // A good picture is in place here, so the `false` alone is what stops the upload.
    pickPicture(std::string(kPicture));
    lobby_->onAvatarPicked(false);
    stepFrames(3);
    EXPECT_EQ(toastText(), "");
    // Covers all three picks above: the missing file, the empty file and the cancel.
    EXPECT_TRUE(server->HttpReceived().empty());
}

TEST_F(AvatarUploadTest, AnswerAfterTheLobbyWentOnlySetsTheAddress) {
    // The 300 ms hold the answer back long enough for the scene to be replaced while the request
    // is under way.
    auto server = serveUploads({200, "text/plain", "late", nullptr, std::chrono::milliseconds(300)});
    pickPicture(std::string(kPicture));
    Toast::getInstance()->toast("", 0, false);
    lobby_->onAvatarPicked(true);
    director_->replaceScene(engine::Scene::create());
    stepFrames(2);
    // The replaced scene may have freed the lobby by now, so the pointer is dropped before
    // anything can use it.
    lobby_ = nullptr;
    const std::string expected = game_config::__CURRENT_URL_DOWNLOAD_AVATAR__ + "late128.jpg";
    // The address is the sign that the late answer was handled; the toast is checked after it,
    // because an empty toast before that would prove nothing.
    ASSERT_TRUE(stepFramesUntil([&] { return user_info::avatar == expected; }));
    EXPECT_EQ(toastText(), "");
}

TEST_F(AvatarUploadTest, SocialAccountCannotChangePasswordOrAvatar) {
    // Set before openLobby(), so that the lobby is built for a social account.
    user_info::fbId = 1234;
    lobby_ = openLobby();
    for (const char* name : {"btnProfileChangePass", "btnChangeAvatar"}) {
        auto* button = named<engine::ui::Button>(name);
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->isTouchEnabled());
        EXPECT_FALSE(button->isBright());
    }
}

// The parts follow the order hour, minute, second, day, month, year without leading zeros. Month 2
// is March and year 125 is 2025, as std::tm counts them.
TEST(AvatarFileName, UnpaddedLocalTimeAndSafeUserName) {
    std::tm at{};
    at.tm_hour = 7;
    at.tm_min = 8;
    at.tm_sec = 9;
    at.tm_mday = 5;
    at.tm_mon = 2;
    at.tm_year = 125;
    EXPECT_EQ(avatar_upload::fileName("abc", at), "abc_avatar_7_8_9_5_2_125.jpg");
    // Quote, backslash, slash, CR, LF, tab and 0x7F become one underscore each, while the space
    // and the multi-byte "Á" are kept, so bytes above 0x7F must not be treated as control
    // characters.
    EXPECT_EQ(avatar_upload::safeUserName("a\"b\\c/d\re\nf\tg\x7Fh Ánh"), "a_b_c_d_e_f_g_h Ánh");
}

}  // namespace
}  // namespace lobbytest
