/*
 * Describes the skin card to goodsNode, which does all the work.
 */
#include "popups/goodsNode_skin.h"

#include "popups/storeLayer.h"

namespace {

// The null counter keeps "adBtn" and the video observer unbound. Skin rows start at slot
// kLineCards of the shop's table.
const goodsNodeKind kKind = {"skyRove/goodsNodePrefab_skin.csb",
                             "skin_",
                             1000,
                             350,
                             1520,
                             true,
                             storeLayer::kLineCards,
                             nullptr,
                             0,
                             "购买皮肤成功"};

}  // namespace

goodsNode_skin* goodsNode_skin::create() {
    return engine::createWithInit<goodsNode_skin>();
}

goodsNode_skin::goodsNode_skin() : goodsNode(kKind) {}
