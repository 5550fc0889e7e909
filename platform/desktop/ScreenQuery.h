#pragma once

#include <ostream>
#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The running scene as a player sees it: what is visible, where, and what it says.
namespace platform {

// The scene's name, or its class name when it has none; "none" without a scene.
std::string sceneName(engine::Scene* scene);

// The topmost visible node of the running scene that a name path picks: "btnLogin" is any node of that
// name, "loginLayer/btnLogin" one below a node named "loginLayer" (at any depth), and so on. Null when
// none is visible (itself, every ancestor and its displayed opacity).
engine::Node* findVisibleNode(const std::string& path);

// What the node shows as text: a label's string, a button's title, a text field's shown text.
std::string shownText(engine::Node* node);

// Whether a visible node of the running scene shows a text that contains `text`.
bool showsText(const std::string& text);

// The visible tree of the running scene, one node a line, indented by depth: type, name, text, sprite
// frame (marked when it is a stand-in), the centre in scene coordinates and the size.
void dumpScreen(std::ostream& out);

}  // namespace platform
