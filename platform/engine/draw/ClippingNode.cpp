/*
 * Keeps a retained stencil node beside the children and answers whether a world point passes the
 * clip. The stencil gets its enter and exit calls from here, following the running state of this
 * node, including when it is swapped midway.
 */
#include "engine/draw/ClippingNode.h"

#include "engine/draw/DrawNode.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    if (node) node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() {
    setStencil(nullptr);
}

bool ClippingNode::init() {
    return Node::init();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // The new stencil is retained before the old one is released, which might hold its last
    // reference.
    if (stencil) stencil->retain();
    if (stencil_) {
        if (isRunning()) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

bool ClippingNode::isPointInsideClip(const Vec2& worldPoint) const {
    if (!stencil_) return inverted_;
    const Vec2 local = convertToNodeSpace(worldPoint);
    // The stencil's coordinates are relative to this node, so the point goes from world to node to
    // stencil space.
    const Vec2 inStencil = stencil_->getParentToNodeTransform().apply(local);
    bool inside = false;
    if (auto* shapes = dynamic_cast<const DrawNode*>(stencil_)) {
        inside = shapes->containsPoint(inStencil);
    } else {
        inside = Rect(Vec2::ZERO, stencil_->getContentSize()).containsPoint(inStencil);
    }
    return inverted_ ? !inside : inside;
}

}  // namespace engine
