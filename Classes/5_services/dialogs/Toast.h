#pragma once

#include <optional>

namespace engine {
class Label;
class Layer;
class Node;
class Scene;
namespace ui {
class Button;
class ImageView;
}  // namespace ui
}  // namespace engine

// The transient message banner: a short text in a box that fades in, stays and fades out, optionally over
// a backdrop that blocks touches meanwhile. Each screen attaches its own set of banner nodes; they die with
// that screen, and a banner asked for while no screen has them attached shows nothing. GL thread only.
class Toast {
public:
    static Toast* getInstance();
    static Toast* instance;

    // Builds a new set of banner nodes on the layer or scene at the z-order, replacing the set in use.
    void initToast(engine::Layer* layer, int zOrder);
    void initToast(engine::Scene* scene, int zOrder);

    // Shows the text centred at a third of the window's height, wrapped at 0.8 of its width: 0.3 s fade in,
    // `seconds` shown, 0.3 s fade out; over the backdrop when `backdrop` is true. A new banner replaces a
    // showing one at once, and the earlier one's ending no longer applies.
    void toast(const char* text, float seconds, bool backdrop);
    // The same with its own fade and hold times, where the box last stood, never over the backdrop.
    void toast(const char* text, float fadeIn, float hold, float fadeOut);

    // The nodes of the set in use; all null while no screen has one attached.
    static engine::Layer* layerToast;
    static engine::ui::ImageView* _marquee;
    static engine::ui::Button* buttonToast;
    static engine::Label* labelToast;

private:
    Toast() = default;

    void attach(engine::Node* parent, int zOrder);
    // False, with a log line, while no banner nodes are attached.
    bool canShow(const char* text) const;
    // The banner's timeline on the box. `backdrop`: shown (true) or hidden (false) meanwhile, or left alone.
    void run(std::optional<bool> backdrop, float fadeIn, float hold, float fadeOut);
};
