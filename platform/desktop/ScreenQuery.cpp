/*
 * Answers questions about the running scene by walking its nodes in draw order and leaving out
 * those a player could not see. A path lookup keeps the last match, a text search remembers
 * whether there was a hit, and the dump writes a line per node, with its text read the same way as
 * in the search. Nothing is cached: each query asks the Director for the running scene again, and
 * copes with there being none.
 */
#include "desktop/ScreenQuery.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "desktop/SessionHooks.h"
#include "engine/base/Director.h"
#include "engine/draw/Scale9Sprite.h"
#include "engine/draw/Sprite.h"
#include "engine/label/Label.h"
#include "engine/node/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"

namespace platform {
namespace {

// Empty parts are dropped: "/loginLayer//btnLogin" gives "loginLayer" and "btnLogin", while "" and
// "/" give no names, which matches no node.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> names;
    std::stringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// Visible to a player: every node up to the scene is visible and the node is not fully transparent.
bool seenByPlayer(engine::Node* node) {
    if (node->getDisplayedOpacity() == 0) return false;
    for (engine::Node* at = node; at; at = at->getParent()) {
        if (!at->isVisible()) return false;
    }
    return true;
}

// The node's names from the top down match the path's names in order, the last one being the node's own.
bool pathMatches(engine::Node* node, const std::vector<std::string>& names) {
    if (names.empty() || node->getName() != names.back()) return false;
    // Climbs from the parent, looking for the remaining names from last to first and passing over
    // ancestors with other names. For the path "a/c" and a node c below b below a, `wanted` starts
    // at 1, b leaves it there and a brings it to 0. Taking the nearest match is enough, since it
    // leaves the most ancestors for the names still to find.
    std::size_t wanted = names.size() - 1;
    for (engine::Node* at = node->getParent(); at && wanted > 0; at = at->getParent()) {
        if (at->getName() == names[wanted - 1]) --wanted;
    }
    return wanted == 0;
}

std::string typeName(engine::Node* node) {
    std::string name = readableTypeName(typeid(*node).name());
    // The longer prefix has to come first: "engine::ui::Button" becomes "Button", where stripping
    // "engine::" first would leave "ui::Button".
    for (const char* prefix : {"engine::ui::", "engine::"}) {
        const std::string p = prefix;
        if (name.rfind(p, 0) == 0) name.erase(0, p.size());
    }
    return name;
}

engine::SpriteFrame* shownFrame(engine::Node* node) {
    if (auto* scale9 = dynamic_cast<engine::Scale9Sprite*>(node))
        return scale9->getSprite() ? scale9->getSprite()->getSpriteFrame() : nullptr;
    return node->getDisplayFrame();
}

// Escapes line breaks, quotes and backslashes, so that a text with several lines still takes one
// line of the dump.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    return out + "\"";
}

// Keeps one decimal: 12.34 is scaled to 123.4, rounded to 123 and printed as 12.3. A whole number
// prints without a decimal point.
std::string number(float value) {
    std::ostringstream out;
    out << std::round(value * 10) / 10;
    return out.str();
}

}  // namespace

std::string sceneName(engine::Scene* scene) {
    if (!scene) return "none";
    if (!scene->getName().empty()) return scene->getName();
    return readableTypeName(typeid(*scene).name());
}

engine::Node* findVisibleNode(const std::string& path) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const std::vector<std::string> names = splitPath(path);
    engine::Node* found = nullptr;
    if (!scene || names.empty()) return nullptr;
    scene->visitInDrawOrder([&](engine::Node* node) {
        if (pathMatches(node, names) && seenByPlayer(node)) found = node;  // the last drawn is on top
    });
    return found;
}

// A node of none of these types gives an empty string, which `dumpScreen` takes as having no text
// to print.
std::string shownText(engine::Node* node) {
    if (auto* field = dynamic_cast<engine::ui::TextField*>(node)) return field->getDisplayedText();
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) return button->getTitleText();
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
    return std::string();
}

bool showsText(const std::string& text) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    bool found = false;
    if (!scene) return false;
    scene->visitInDrawOrder([&](engine::Node* node) {
        // An empty `text` is found in any string, so it counts as shown as soon as one node is
        // visible.
        if (!found && seenByPlayer(node) && shownText(node).find(text) != std::string::npos) found = true;
    });
    return found;
}

void dumpScreen(std::ostream& out) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    out << "screen: scene " << sceneName(scene) << "\n";
    if (!scene) return;
    scene->visitInDrawOrder([&](engine::Node* node) {
        if (node == scene || !seenByPlayer(node)) return;
        // Counts the ancestors below the scene: a child of the scene has depth 0 and is indented
        // by 2 spaces, its own child by 4.
        int depth = 0;
        for (engine::Node* at = node->getParent(); at && at != scene; at = at->getParent()) ++depth;
        // A button's title label is shown with the button.
        if (dynamic_cast<engine::ui::Button*>(node->getParent()) && dynamic_cast<engine::Label*>(node)) return;
        const engine::Size& size = node->getContentSize();
        // Two opposite corners of the node in world space. Their mean is the centre even when the
        // node is mirrored and `high` lies below `low`, which is why the size takes absolute
        // values. For a rotated node the size is the extent of this diagonal, not the node's own
        // width and height.
        const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        out << std::string(2 + 2 * depth, ' ') << typeName(node);
        if (!node->getName().empty()) out << " " << quoted(node->getName());
        const std::string text = shownText(node);
        if (!text.empty()) out << " text=" << quoted(text);
        if (engine::SpriteFrame* frame = shownFrame(node)) {
            if (!frame->getName().empty()) out << " frame=" << frame->getName() << (frame->isStandIn() ? "(stand-in)" : "");
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
            if (sprite->getTexture() && !sprite->getTexture()->getPath().empty()) {
                const std::string& path = sprite->getTexture()->getPath();
                // Only the file name is printed: "ui/bg.png" gives "bg.png". Without a slash
                // `rfind` returns npos, and npos + 1 wraps to 0, so the whole name is kept.
                out << " file=" << path.substr(path.rfind('/') + 1);
            } else if (sprite->isEmpty()) {
                out << " (empty)";
            }
        }
        out << " at (" << number((low.x + high.x) / 2) << "," << number((low.y + high.y) / 2) << ") size "
            << number(std::fabs(high.x - low.x)) << "x" << number(std::fabs(high.y - low.y)) << "\n";
    });
}

}  // namespace platform
