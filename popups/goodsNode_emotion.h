#pragma once

#include "popups/goodsNode.h"

// An emotion-pack offer, one per line, sold for diamonds or for videos.
class goodsNode_emotion : public goodsNode {
public:
    static goodsNode_emotion* create();
    goodsNode_emotion();
};
