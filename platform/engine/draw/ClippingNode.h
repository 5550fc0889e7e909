#pragma once

#include "engine/node/Node.h"

namespace engine {

// Shows its children only where the stencil is (or, inverted, where it is not). The stencil is placed in
// the clipping node's own coordinates as if it were a child, but is not one. A DrawNode stencil lets
// content through on its filled shapes (a solid circle makes a round picture); any other stencil on its
// content rectangle. Touches follow the same rule: widgets inside report no hit outside the clip.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ClippingNode() = default;
    ~ClippingNode() override;
    bool init() override;

    Node* getStencil() const { return stencil_; }
    void setStencil(Node* stencil);
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    // Whether content at this world point is shown.
    bool isPointInsideClip(const Vec2& worldPoint) const;

    void onEnter() override;
    void onExit() override;

private:
    Node* stencil_ = nullptr;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace engine
