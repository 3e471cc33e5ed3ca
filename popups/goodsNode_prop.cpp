/*
 * Describes the prop card to goodsNode, which does all the work.
 */
#include "popups/goodsNode_prop.h"

#include "common/globals.h"

namespace {

// Offset 0 does double duty: props start the shop's table, and onBtnSelect takes 0 as the sign to
// call changePropIndex.
const goodsNodeKind kKind = {"skyRove/goodsNodePrefab_prop.csb",
                             "prop_",
                             100,
                             350,
                             1520,
                             true,
                             0,
                             propArray.data(),
                             propArray.size(),
                             "购买道具成功"};

}  // namespace

goodsNode_prop* goodsNode_prop::create() {
    return engine::createWithInit<goodsNode_prop>();
}

goodsNode_prop::goodsNode_prop() : goodsNode(kKind) {}
