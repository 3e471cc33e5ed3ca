#pragma once

#include "popups/goodsNode.h"

// A prop offer: lines of three options, sold for diamonds or for videos.
class goodsNode_prop : public goodsNode {
public:
    static goodsNode_prop* create();
    goodsNode_prop();
};
