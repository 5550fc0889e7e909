/*
 * Drives table screens in tests: it sets up the engine and the global lobby state, feeds
 * responses, time and input to a screen, and reads back what it shows and sends. Responses enter
 * through the queue or the dispatcher and take effect as the test steps frames. The response
 * queue, director and lobby fields are shared by the whole process, so SetUp and TearDown both
 * drain the queue and SetUp writes the state afresh. The driving methods also record their steps
 * as seeds, which TearDown writes out if a screen was opened by type. Most readers of the screen
 * go through forEachNode, which walks the running scene.
 */
#include "TableKit.h"

#include "artstubs/StandInArt.h"

#include <google/protobuf/message.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "1_app/SceneFactories.h"
#include "5_services/dialogs/DialogParts.h"
#include "5_services/dialogs/Toast.h"
#include "5_services/images/atlas_cache.h"
#include "6_state/game_config.h"
#include "engine/base/Log.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/network/HttpClient.h"
#include "engine/settings/UserDefault.h"
#include "engine/testing/FrameClock.h"
#include "engine/testing/Input.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "engine/view/GLView.h"
#include "6_state/lobby_info.h"
#include "6_state/room_info.h"
#include "6_state/user_info.h"
#include "4_net/Connector.h"
#include "4_net/ExtensionDispatcher.h"
#include "5_services/Response.h"
#include "3_table/cards/Card.h"
#include "3_table/seat/UserInfo.h"

namespace table_kit {

// ---- Trees -------------------------------------------------------------------------------------------------

Tree::Tree() : obj_(std::make_shared<connection_object>()) {}

Tree tree() {
    return Tree();
}

// Like the other setters, this writes into the shared object and returns the same Tree, which is
// what lets calls be chained.
Tree& Tree::integer(const std::string& key, int32_t value) {
    obj_->putInt(key, value);
    return *this;
}
Tree& Tree::longInt(const std::string& key, int64_t value) {
    obj_->putLong(key, value);
    return *this;
}
Tree& Tree::boolean(const std::string& key, bool value) {
    obj_->putBool(key, value);
    return *this;
}
Tree& Tree::text(const std::string& key, const std::string& value) {
    obj_->putString(key, value);
    return *this;
}
Tree& Tree::object(const std::string& key, const Tree& value) {
    obj_->putObject(key, *value.get());
    return *this;
}
Tree& Tree::objects(const std::string& key, const std::vector<Tree>& values) {
    connection_object::object_list list;
    for (const Tree& value : values) list.push_back(value.get());
    obj_->putObjArray(key, list);
    return *this;
}
Tree& Tree::integers(const std::string& key, const std::vector<int32_t>& values) {
    // The general put takes a type tag beside the value, so the tag has to agree with the element
    // type of the vector. The same holds for the string and byte arrays below.
    obj_->put(key, values, connection_data_wrapper::TYPE_INT_ARRAY);
    return *this;
}
Tree& Tree::texts(const std::string& key, const std::vector<std::string>& values) {
    obj_->put(key, values, connection_data_wrapper::TYPE_STRING_ARRAY);
    return *this;
}
Tree& Tree::bytes(const std::string& key, const std::vector<uint8_t>& values) {
    obj_->put(key, values, connection_data_wrapper::TYPE_BYTE_ARRAY);
    return *this;
}

// Writes all ten keys even when a field has its default, so a tree from here never lacks a key.
Tree player(const Player& p) {
    return tree()
        .integer("position", p.position)
        .integer("userid", p.userId)
        .text("username", p.username)
        .longInt("gold", p.gold)
        .longInt("coin", p.coin)
        .text("avatar", p.avatar)
        .longInt("fbId", p.fbId)
        .text("fullname", p.fullname)
        .integer("winCount", p.winCount)
        .integer("loseCount", p.loseCount);
}

// ---- Stand-in art ------------------------------------------------------------------------------------------

int registerStandInArt() {
    artstubs::useStandInArt();
    const int sheets = artstubs::registerStandInSheets();
    // Records a failure without stopping the test; the caller still gets the 0.
    if (sheets == 0) ADD_FAILURE() << "no stand-in sheets in " << artstubs::folder();
    return sheets;
}

// Reduces the node to the one sprite that draws its picture, then compares frames. A plain sprite
// is used directly; an image view or a button is first replaced by its stretchable renderer, whose
// inner sprite is taken.
bool showsFrame(engine::Node* node, const std::string& frame, const std::string& sheet) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    auto* picture = dynamic_cast<engine::Scale9Sprite*>(node);
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node))
        picture = dynamic_cast<engine::Scale9Sprite*>(image->getVirtualRenderer());
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) picture = button->getRendererNormal();
    if (picture) sprite = picture->getSprite();
    if (!sprite) return false;
    engine::SpriteFrame* wanted = sheet.empty()
                                      ? engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)
                                      : atlas_cache::getSpriteFrame(sheet, frame);
    engine::SpriteFrame* shown = sprite->getSpriteFrame();
    // An unknown frame name or a sprite without a frame counts as not shown, so a misspelt name
    // gives false rather than an error.
    if (!wanted || !shown) return false;
    // The shared cache and a sheet's own cache hold different frame objects for one picture of a sheet.
    return shown == wanted || (shown->getTexture() == wanted->getTexture() && shown->getRect() == wanted->getRect());
}

bool isShown(const engine::Node* node) {
    // A null node passes the loop untouched and gives true, so callers with a pointer that may be
    // null must test it first, as toastText does. Being attached to the running scene is not
    // checked either.
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// ---- Fixture -----------------------------------------------------------------------------------------------

void TableTest::SetUp() {
    scene_factories::registerAll();
    // mkdtemp replaces the XXXXXX in place, hence the writable string. The slash is added to the
    // finished path so that file names can be appended to it directly.
    std::string pattern = (std::filesystem::temp_directory_path() / "table-kit-XXXXXX").string();
    folder_ = std::string(::mkdtemp(pattern.data())) + "/";
    // The sink captures its own shared pointer instead of the fixture, so the list of lines lives
    // as long as the sink does.
    auto log = log_;
    engine::setLogSink([log](const std::string& line) { log->push_back(line); });
    engine::FileUtils::getInstance()->setWritablePath(folder_);
    // Drops an instance left from earlier, after the writable path has changed, so the settings
    // are opened anew in this test's folder.
    engine::UserDefault::destroyInstance();

    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    director->setGLView(engine::GLView::createWithDesign("table", engine::Size(1280, 720),
                                                         engine::Size(1280, 720),
                                                         engine::ResolutionPolicy::FIXED_HEIGHT));
    registerStandInArt();
    // An empty scene runs first, which gives openScene a running scene to replace.
    director->runWithScene(engine::Scene::create());
    engine::testing::stepFrames(1);

    // The queue belongs to a singleton and may hold entries from before. The callback accepts
    // whatever it is offered, so the loop runs until nothing more is consumed.
    while (GameTransition::getInstance()->consumeResponse(
        [](const char*, std::shared_ptr<connection_object>) { return true; })) {
    }
    auto sent = sent_;
    // The body is only a reference for the length of the call, so each record gets its own object.
    // As with the log, the observer shares ownership of the list rather than pointing at the
    // fixture.
    Connector::setSendObserver([sent](const std::string& cmd, const connection_object& body, int roomId) {
        sent->push_back({cmd, std::make_shared<connection_object>(body), roomId});
    });
    // The defaults go in before the test body runs; a test that needs other values calls ownPlayer
    // or room again before it opens its screen.
    ownPlayer(OwnPlayer());
    room(Room());
    // Pictures come from a closed loopback port: no test reaches the network.
    game_config::__CURRENT_URL_DOWNLOAD_AVATAR__ = "http://127.0.0.1:9/";
    lobby_info::__MUSIC__ = true;
    lobby_info::__LOGINED__ = true;
    lobby_info::__SHOW_DIALOG_DISCONNECT__ = 0;
}

void TableTest::TearDown() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The family is set by open, so a test that only used openScene writes no seeds. The file is
    // named after the suite and the test, joined by a dot.
    if (test && !seedFamily_.empty())
        seeds_.write(seedFamily_, std::string(test->test_suite_name()) + "." + test->name());
    // Removed before the shutdown below, so requests made by a closing screen are not added to the
    // list.
    Connector::setSendObserver(nullptr);
    // Picture downloads still under way are cancelled and answered in one more frame, so none outlives
    // its test.
    engine::network::HttpClient::destroyInstance();
    // This frame is recorded as a step too, but the seeds have already been written, so it does
    // not reach the file.
    step();
    engine::Director* director = engine::Director::getInstance();
    director->getTextureCache()->unbindAllImageAsync();
    director->startAnimation();
    director->end();
    director->mainLoop(0);
    // The last frames may have queued more responses; draining again keeps them from the next
    // test.
    while (GameTransition::getInstance()->consumeResponse(
        [](const char*, std::shared_ptr<connection_object>) { return true; })) {
    }
    // The settings go before their folder is deleted, and the log sink is taken off after the
    // engine's shutdown, so lines logged on the way down are still collected.
    engine::UserDefault::destroyInstance();
    engine::setLogSink(nullptr);
    std::error_code ignored;
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    std::filesystem::remove_all(folder_, ignored);
}

// These are static fields shared by the whole process. All six are assigned each time, so a field
// left at its default in the argument overwrites an earlier value.
void TableTest::ownPlayer(const OwnPlayer& player) {
    user_info::userId = player.userId;
    user_info::username = player.username;
    user_info::fullname = player.fullname;
    user_info::gold = player.gold;
    user_info::avatar = player.avatar;
    user_info::fbId = player.fbId;
}

// The game type is kept in two places, room_info and lobby_info, and both are set here so they
// agree. The stake goes into room_info::gold, which is separate from the player's own gold.
void TableTest::room(const Room& room) {
    room_info::roomId = room.roomId;
    room_info::gameType = room.gameType;
    room_info::roomNumber = room.roomNumber;
    room_info::gold = room.stake;
    lobby_info::__GAME_TYPE__ = room.gameType;
    lobby_info::__ENABLE_JAR__ = room.enableJar;
    lobby_info::__JAR__ = room.jar;
}

engine::Node* TableTest::openScene(const std::function<engine::Scene*()>& createScene,
                                   const std::function<bool(engine::Node*)>& isScreen) {
    engine::Scene* created = createScene();
    if (!created) {
        ADD_FAILURE() << "the screen's scene could not be created";
        return nullptr;
    }
    engine::Director::getInstance()->replaceScene(created);
    step();
    // Looks only at direct children of the scene, after the first frame has run. A screen nested
    // deeper is reported as missing.
    for (engine::Node* child : created->getChildren()) {
        if (isScreen(child)) return child;
    }
    ADD_FAILURE() << "the scene holds no screen of the type asked for";
    return nullptr;
}

// ---- Responses ---------------------------------------------------------------------------------------------

void TableTest::seedFamily(const char* mangledTypeName) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangledTypeName, nullptr, nullptr, &status);
    // Falls back to the mangled name when demangling fails, so the family is still set and the
    // seeds still get written.
    seedFamily_ = status == 0 && name ? name : mangledTypeName;
    // The demangler allocates its result with malloc, so it must be released with free; on failure
    // the pointer is null, which free accepts.
    std::free(name);
}

void TableTest::serverSends(const std::string& cmd, std::shared_ptr<connection_object> obj) {
    // A missing tree becomes an empty one here, so the seed and the queued response both hold an
    // object.
    if (!obj) obj = std::make_shared<connection_object>();
    // Must come before the next line, which moves obj away.
    seeds_.add({screen_input::Step::Kind::Queue, cmd, obj});
    GameTransition::getInstance()->addResponse(Response::create(cmd, std::move(obj)));
}

void TableTest::serverSendsMessage(const std::string& cmd, const google::protobuf::Message& message,
                                   const std::string& payloadKey) {
    // The string serves only as a byte buffer. Its bytes are wrapped in a tree under payloadKey
    // and take the same path as raw parameters, so the seed records a Dispatch step.
    std::string wire;
    message.SerializeToString(&wire);
    serverSendsParams(cmd, tree().bytes(payloadKey, std::vector<uint8_t>(wire.begin(), wire.end())));
}

void TableTest::serverSendsParams(const std::string& cmd, std::shared_ptr<connection_object> params) {
    // The seed stores an empty tree in place of null because a recorded step is encoded from its
    // tree. The dispatcher still receives params exactly as given, so a test can see how it treats
    // null.
    seeds_.add({screen_input::Step::Kind::Dispatch, cmd, params ? params : std::make_shared<connection_object>()});
    dispatchExtensionResponse(cmd, params);
}

std::vector<std::string> TableTest::queuedCodes() const {
    std::vector<std::string> codes;
    // Only reads the queue; the responses stay there for the screen to consume.
    for (Response* response : GameTransition::getInstance()->getResponseQueue()) codes.push_back(response->cmd);
    return codes;
}

// ---- Clock -------------------------------------------------------------------------------------------------

void TableTest::step(int frames, float dt) {
    // An Advance record holds at most 255 frames, so longer runs are split: 600 frames become
    // steps of 255, 255 and 90. With zero or fewer frames nothing is recorded.
    for (int left = frames; left > 0; left -= 255)
        seeds_.add({screen_input::Step::Kind::Advance, "", nullptr, left > 255 ? 255 : left});
    engine::testing::stepFrames(frames, dt);
}

void TableTest::advance(float seconds) {
    // Rounds to the nearest frame at 60 per second: 0.51 s is 30.6 frames and is recorded as 31.
    // Long spans are split into steps of at most 255, as in step.
    for (int left = static_cast<int>(seconds * 60 + 0.5f); left > 0; left -= 255)
        seeds_.add({screen_input::Step::Kind::Advance, "", nullptr, left > 255 ? 255 : left});
    engine::testing::advance(seconds);
}

bool TableTest::deliver(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Checked before each frame, so a queue that is already empty costs no frame. The check
        // after the loop covers a queue emptied by the very last frame.
        if (GameTransition::getInstance()->getResponseQueue().empty()) return true;
        step();
    }
    return GameTransition::getInstance()->getResponseQueue().empty();
}

// ---- Input -------------------------------------------------------------------------------------------------

void TableTest::tapNamed(const std::string& namePath) {
    engine::Node* node = find(namePath);
    if (!node) {
        ADD_FAILURE() << "no visible node \"" << namePath << "\" to tap";
        return;
    }
    tapNode(node);
}

void TableTest::tapNode(engine::Node* node) {
    // The index is taken before the tap, because the tap may change the tree and with it the
    // numbering. A node with no tappable widget at or above it gives -1: it is still tapped, but
    // no step is recorded.
    const int index = screen_input::tapIndexOf(engine::Director::getInstance()->getRunningScene(), node);
    if (index >= 0) seeds_.add({screen_input::Step::Kind::Tap, "", nullptr, index});
    engine::testing::tap(node);
}

void TableTest::tapAt(const engine::Vec2& scenePoint) {
    // Passes the point straight to the engine's input without looking up a widget, so no Tap step
    // is recorded.
    engine::testing::tapAt(scenePoint);
}

void TableTest::pressBack() {
    engine::testing::pressBackKey();
}

void TableTest::typeInto(const std::string& namePath, const std::string& text) {
    // The cast gives null both for a missing node and for one that is not a text field, so one
    // message covers the two cases.
    auto* field = dynamic_cast<engine::ui::TextField*>(find(namePath));
    if (!field) {
        ADD_FAILURE() << "no visible text field \"" << namePath << "\"";
        return;
    }
    // The field is attached first so that the text arrives while it has the keyboard, as it would
    // when a player types.
    field->attachWithIME();
    field->insertText(text);
}

void TableTest::closeKeyboard(const std::string& namePath) {
    // Searches hidden nodes as well, unlike typeInto, so a field that has been hidden since the
    // typing can still be detached.
    auto* field = dynamic_cast<engine::ui::TextField*>(findAny(namePath));
    if (!field) {
        ADD_FAILURE() << "no text field \"" << namePath << "\"";
        return;
    }
    field->detachWithIME();
}

// ---- Reading the screen ------------------------------------------------------------------------------------

engine::Scene* TableTest::scene() const {
    return engine::Director::getInstance()->getRunningScene();
}

// Visits a node before its children. With visibleOnly a hidden node ends its branch, so every node
// visited has only visible ancestors and needs no further isShown check. Without a running scene
// nothing is visited.
void TableTest::forEachNode(bool visibleOnly, const std::function<void(engine::Node*)>& visit) const {
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        if (visibleOnly && !node->isVisible()) return;
        visit(node);
        for (engine::Node* child : node->getChildren()) walk(child);
    };
    if (engine::Scene* s = scene()) walk(s);
}

namespace {

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '/')) {
        // Empty parts are dropped, so "/chatLayer//btnSendChat" reads the same as
        // "chatLayer/btnSendChat".
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// Whether the node's named ancestors hold the earlier parts of the path, in order.
bool matchesPath(const engine::Node* node, const std::vector<std::string>& parts) {
    if (parts.empty() || node->getName() != parts.back()) return false;
    // next counts the earlier parts still to be found, from right to left. Ancestors that do not
    // match are passed over, so "a/c" finds a node c inside b inside a. A single name needs no
    // ancestor and matches at once.
    std::size_t next = parts.size() - 1;
    for (const engine::Node* up = node->getParent(); up && next > 0; up = up->getParent()) {
        if (up->getName() == parts[next - 1]) --next;
    }
    return next == 0;
}

}  // namespace

engine::Node* TableTest::findNode(const std::string& namePath, bool visibleOnly) const {
    const std::vector<std::string> parts = splitPath(namePath);
    engine::Node* found = nullptr;
    forEachNode(visibleOnly, [&](engine::Node* node) {
        // The walk cannot be stopped early, so the test on found keeps the first match and ignores
        // later ones. An empty path matches nothing and gives null.
        if (!found && matchesPath(node, parts)) found = node;
    });
    return found;
}

engine::Node* TableTest::find(const std::string& namePath) const {
    return findNode(namePath, true);
}

engine::Node* TableTest::findAny(const std::string& namePath) const {
    return findNode(namePath, false);
}

std::vector<std::string> TableTest::visibleTexts() const {
    std::vector<std::string> texts;
    for (engine::Label* label : all<engine::Label>()) texts.push_back(label->getString());
    return texts;
}

bool TableTest::showsText(const std::string& text) const {
    for (const std::string& shown : visibleTexts()) {
        if (shown == text) return true;
    }
    return false;
}

bool TableTest::showsTextContaining(const std::string& fragment) const {
    for (const std::string& shown : visibleTexts()) {
        if (shown.find(fragment) != std::string::npos) return true;
    }
    return false;
}

std::string TableTest::textOf(const std::string& namePath) const {
    auto* label = dynamic_cast<engine::Label*>(find(namePath));
    // A node of another type gives "" just as a missing one does, and so does a label without
    // text; use find to tell these cases apart.
    return label ? label->getString() : "";
}

std::vector<SeatView> TableTest::seats() const {
    std::vector<SeatView> views;
    // Hidden seats are included on purpose of the false argument, so each view carries its own
    // visibility flag, worked out over all ancestors.
    for (UserInfo* seat : all<UserInfo>(false)) {
        views.push_back({seat, seat->getSeatPosition(), seat->getUserId(), seat->getNameLabel()->getString(),
                         seat->getGoldLabel()->getString(), isShown(seat)});
    }
    return views;
}

std::optional<SeatView> TableTest::seatAt(int position) const {
    for (const SeatView& view : seats()) {
        // If several seats have the same position, the first in draw order is returned, even when
        // it is hidden.
        if (view.position == position) return view;
    }
    return std::nullopt;
}

std::vector<int> TableTest::visibleCards() const {
    std::vector<int> ids;
    // Visibility here means the flags of the node and its ancestors, so a card covered by another
    // one is still listed.
    for (Card* card : all<Card>()) ids.push_back(card->getC_CARD_ID());
    return ids;
}

std::string TableTest::toastText() const {
    // The pointer is tested first because isShown gives true for null.
    return Toast::labelToast && isShown(Toast::labelToast) ? Toast::labelToast->getString() : "";
}

bool TableTest::dialogShowing() const {
    return !all<dialog_parts::DialogLayer>().empty();
}

std::string TableTest::dialogText() const {
    std::string text;
    for (dialog_parts::DialogLayer* dialog : all<dialog_parts::DialogLayer>()) {
        dialog->visitInDrawOrder([&text](engine::Node* node) {
            if (auto* label = dynamic_cast<engine::Label*>(node)) {
                // Label texts are separated by line breaks. When several dialogs are open, their
                // texts run together into one string with nothing to mark where one ends.
                if (!text.empty()) text += "\n";
                text += label->getString();
            }
        });
    }
    return text;
}

std::string TableTest::runningSceneName() const {
    engine::Scene* s = scene();
    return s ? s->getName() : "";
}

// ---- Requests ----------------------------------------------------------------------------------------------

std::vector<SentRequest> TableTest::sentOf(const std::string& cmd) const {
    std::vector<SentRequest> found;
    for (const SentRequest& request : *sent_) {
        // Copies the record, but the copy shares its body with the original. These copies stay
        // usable after clearSent, unlike the pointer from lastSent.
        if (request.cmd == cmd) found.push_back(request);
    }
    return found;
}

const SentRequest* TableTest::lastSent(const std::string& cmd) const {
    // Searches from the newest request back. The pointer leads into the list itself, so it holds
    // only until another request is recorded or clearSent is called.
    for (auto it = sent_->rbegin(); it != sent_->rend(); ++it) {
        if (it->cmd == cmd) return &*it;
    }
    return nullptr;
}

bool TableTest::logged(const std::string& fragment) const {
    for (const std::string& line : *log_) {
        // Matches any part of a line, case-sensitively, over all lines collected since SetUp,
        // including those logged while the scene was being set up.
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace table_kit
