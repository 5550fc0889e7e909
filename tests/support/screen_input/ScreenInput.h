#pragma once
// What a screen is given, as bytes: the server's responses (queued as the dispatcher queues them, or handed
// to the dispatcher as raw parameters), the clock and taps. Table tests record what they give a screen in
// this form (seeds for the screen fuzzers), and the fuzzers read mutated bytes back.
//
// A record: one kind byte, then
//   kind 0 (queue) and 1 (dispatch): a code-length byte, the code, a two-byte big-endian length and that
//     many bytes of the tree in the server's object encoding;
//   kind 2 (advance): one byte, the number of 1/60 s frames to step;
//   kind 3 (tap): one byte, which visible widget to tap (counted modulo the visible widgets).
// Reading stops at the first record that does not fit.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class connection_object;
namespace engine {
class Node;
}

namespace screen_input {

struct Step {
    enum class Kind : uint8_t { Queue = 0, Dispatch = 1, Advance = 2, Tap = 3 };
    Kind kind = Kind::Queue;
    std::string cmd;
    std::shared_ptr<connection_object> tree;  // Queue and Dispatch
    int count = 0;                            // Advance: frames; Tap: widget index
};

std::vector<uint8_t> encode(const std::vector<Step>& steps);
std::vector<Step> decode(const uint8_t* data, std::size_t size);

// The widgets a tap step counts: every visible widget under `root` that takes touches, in tree order.
std::vector<engine::Node*> tappableWidgets(engine::Node* root);
// The index a tap on `node` (or on the widget that holds it) has among tappableWidgets(root); -1 if none.
int tapIndexOf(engine::Node* root, engine::Node* node);

// Collects the steps a test gives its screen when TOLVAREK_SCREEN_SEEDS names a folder, and writes them
// there as <folder>/<family>/<name>. Without the variable it records nothing.
class SeedRecorder {
public:
    static bool enabled();
    void add(Step step);
    void write(const std::string& family, const std::string& name);
    void clear() { bytes_.clear(); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace screen_input
