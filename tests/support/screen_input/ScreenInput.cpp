/*
 * Turns the steps given to a screen into a compact byte stream and back, and numbers the widgets
 * that a tap can reach. SeedRecorder encodes each step as it arrives and appends the bytes, which
 * write then saves as one file. Encoding drops a step that does not fit the format, while decoding
 * takes arbitrary bytes and keeps what it could read. Tap steps hold an index into the list from
 * tappableWidgets, so recording and replaying must both count widgets through it.
 */
#include "ScreenInput.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/node/Node.h"
#include "engine/ui/Widget.h"
#include "4_net/Connector.h"
#include "7_wire/connection_object.h"
#include "sfs2x/protocol/ObjectCodec.h"

namespace screen_input {

std::vector<uint8_t> encode(const std::vector<Step>& steps) {
    std::vector<uint8_t> out;
    std::string error;
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Kind::Queue:
            case Step::Kind::Dispatch: {
                std::vector<uint8_t> tree;
                auto object = Connector::convertConnectionObjectToSFSObject(step.tree);
                // The limits come from the one-byte code length and the two-byte tree length. The
                // check runs before anything is written, and continue moves on to the next step,
                // so a rejected step leaves no partial record to misalign the ones after it.
                if (step.cmd.size() > 255 || !Sfs2X::Protocol::EncodeObject(*object, tree, error) ||
                    tree.size() > 0xffff)
                    continue;
                out.push_back(static_cast<uint8_t>(step.kind));
                out.push_back(static_cast<uint8_t>(step.cmd.size()));
                out.insert(out.end(), step.cmd.begin(), step.cmd.end());
                // High byte first: a tree of 300 bytes is written as 1, 44.
                out.push_back(static_cast<uint8_t>(tree.size() >> 8));
                out.push_back(static_cast<uint8_t>(tree.size() & 0xff));
                out.insert(out.end(), tree.begin(), tree.end());
                break;
            }
            case Step::Kind::Advance:
            case Step::Kind::Tap:
                out.push_back(static_cast<uint8_t>(step.kind));
                // Clamped to what one byte holds: -1 becomes 0 and 300 becomes 255. A longer run
                // of frames has to be split into several steps beforehand.
                out.push_back(static_cast<uint8_t>(step.count < 0 ? 0 : step.count > 255 ? 255 : step.count));
                break;
        }
    }
    return out;
}

std::vector<Step> decode(const uint8_t* data, std::size_t size) {
    std::vector<Step> steps;
    std::size_t at = 0;
    std::string error;
    while (at < size) {
        Step step;
        // The remainder makes every byte value a valid kind: 6 reads as 2, an Advance.
        step.kind = static_cast<Step::Kind>(data[at] % 4);
        ++at;
        if (step.kind == Step::Kind::Advance || step.kind == Step::Kind::Tap) {
            if (at >= size) break;
            step.count = data[at++];
            steps.push_back(std::move(step));
            continue;
        }
        if (at >= size) break;
        const std::size_t length = data[at++];
        // The code and the two length bytes behind it must both be there. Since at never passes
        // size, the unsigned subtraction cannot wrap.
        if (size - at < length + 2) break;
        step.cmd.assign(reinterpret_cast<const char*>(data + at), length);
        at += length;
        const std::size_t treeSize = (static_cast<std::size_t>(data[at]) << 8) | data[at + 1];
        at += 2;
        if (size - at < treeSize) break;
        auto object = Sfs2X::Protocol::DecodeObject(data + at, treeSize, error);
        // Moves past the tree before the result is checked, so a tree that fails to decode costs
        // only its own record and reading goes on at the next one.
        at += treeSize;
        if (!object) continue;  // a tree that does not decode is no response at all
        step.tree = std::make_shared<connection_object>(Connector::convertSMFObject(object));
        steps.push_back(std::move(step));
    }
    return steps;
}

namespace {

// A hidden node cuts off its whole subtree, whereas a visible node that takes no touches is left
// out but its children are still searched. Parents come before their children, and this order
// defines the tap indices.
void collectTappable(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node->isVisible()) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (widget && widget->isTouchEnabled() && widget->isEnabled()) out.push_back(node);
    for (engine::Node* child : node->getChildren()) collectTappable(child, out);
}

}  // namespace

std::vector<engine::Node*> tappableWidgets(engine::Node* root) {
    std::vector<engine::Node*> out;
    if (root) collectTappable(root, out);
    return out;
}

int tapIndexOf(engine::Node* root, engine::Node* node) {
    const auto widgets = tappableWidgets(root);
    // Climbs from the node towards the root and stops at the nearest listed widget, so a label
    // inside a button gives the button's index.
    for (; node; node = node->getParent()) {
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            if (widgets[i] == node) return static_cast<int>(i);
        }
    }
    return -1;
}

bool SeedRecorder::enabled() {
    const char* folder = std::getenv("TOLVAREK_SCREEN_SEEDS");
    // A variable that is set but empty counts as not set.
    return folder && *folder;
}

void SeedRecorder::add(Step step) {
    if (!enabled()) return;
    // Encoded at once: a test may change the tree after handing it over.
    const auto bytes = encode({std::move(step)});
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void SeedRecorder::write(const std::string& family, const std::string& name) {
    if (!enabled() || bytes_.empty()) return;
    const std::filesystem::path folder = std::filesystem::path(std::getenv("TOLVAREK_SCREEN_SEEDS")) / family;
    std::error_code ignored;
    // The error code overload keeps a failure here, such as a folder that cannot be created, from
    // throwing into the test.
    std::filesystem::create_directories(folder, ignored);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    // Emptied after writing, so a later write does not repeat these steps.
    bytes_.clear();
}

}  // namespace screen_input
