/*
 * Ties a stencil node, which is held apart from the children, to the life of the clipping node.
 * setStencil takes the reference, onEnter and onExit pass the stage changes on, and visit goes to
 * the stencil before the node's own tree.
 */
#include "engine/clipping_node.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createWithInit<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    if (node != nullptr) {
        node->setStencil(stencil);
    }
    return node;
}

ClippingNode::~ClippingNode() {
    // Going through the setter lets a stencil that is still running leave the stage before its
    // reference is given back.
    setStencil(nullptr);
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) {
        return;
    }
    if (stencil != nullptr) {
        stencil->retain();
        if (running_) {
            stencil->onEnter();
            stencil->onEnterTransitionDidFinish();
        }
    }
    if (stencil_ != nullptr) {
        if (stencil_->isRunning()) {
            stencil_->onExitTransitionDidStart();
            stencil_->onExit();
        }
        stencil_->release();
    }
    stencil_ = stencil;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The running check keeps a stencil that has already entered from entering twice.
    if (stencil_ != nullptr && !stencil_->isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExit() {
    if (stencil_ != nullptr && stencil_->isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    Node::onExit();
}

void ClippingNode::visit() {
    if (!visible_) {
        return;
    }
    if (stencil_ != nullptr) {
        stencil_->visit();
    }
    Node::visit();
}

}  // namespace engine
