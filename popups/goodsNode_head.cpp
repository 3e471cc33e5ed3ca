/*
 * Describes the head card to goodsNode, which does all the work.
 */
#include "popups/goodsNode_head.h"

#include "common/globals.h"

namespace {

// Row 1 is named "head_901" and lies at 1920 - 330 = 1590; offset -1 makes onBtnSelect leave the
// shop alone.
const goodsNodeKind kKind = {"skyRove/goodsNodePrefab_head.csb",
                             "head_",
                             900,
                             375,
                             1920,
                             false,
                             -1,
                             headArray.data(),
                             headArray.size(),
                             "购买头像成功"};

}  // namespace

goodsNode_head* goodsNode_head::create() {
    return engine::createWithInit<goodsNode_head>();
}

goodsNode_head::goodsNode_head() : goodsNode(kKind) {}
