#pragma once

#include "popups/goodsNode.h"

// A plane-skin offer: lines of three options, sold for diamonds only.
class goodsNode_skin : public goodsNode {
public:
    static goodsNode_skin* create();
    goodsNode_skin();
};
