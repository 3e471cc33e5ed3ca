#pragma once

#include "popups/goodsNode.h"

// An avatar-head offer, one per line, sold for diamonds or for videos.
class goodsNode_head : public goodsNode {
public:
    static goodsNode_head* create();
    goodsNode_head();
};
