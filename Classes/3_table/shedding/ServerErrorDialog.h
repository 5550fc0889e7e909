#pragma once
// The server's refusal ("er") on a table: a dialog with the notification title, the server's message and
// one button, over everything on the parent (z 1001).

class connection_object;

namespace engine {
class Node;
}

namespace shedding {

void showServerError(engine::Node* parent, const connection_object& obj);

}  // namespace shedding
